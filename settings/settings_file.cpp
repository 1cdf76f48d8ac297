#include "settings/settings_file.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "note_engine/key_rows.h"
#include "platform/process_port.h"
#include "settings/number_text.h"
#include "settings/preset_layouts.h"
#include "settings/row_value.h"
#include "settings/settings_fields.h"
#include "settings/settings_record.h"

namespace oriwen {
namespace {

constexpr std::array<std::string_view, 5> kRowValueKeys = {"第一排", "第二排", "第三排", "第四排",
                                                           "第五排"};

std::int32_t FromText(FieldKind kind, const std::string& text) {
  switch (kind) {
    case FieldKind::Integer:
    case FieldKind::IntegerRow: return TextToInteger(text);
    case FieldKind::Boolean:
    case FieldKind::BooleanRow: return TextToBoolean(text);
    case FieldKind::ExactOne: return text == "1" ? 1 : 0;
  }
  return 0;
}

std::string ToText(FieldKind kind, std::int32_t value) {
  if (kind == FieldKind::Integer || kind == FieldKind::IntegerRow) return std::to_string(value);
  return value != 0 ? "1" : "0";
}

// The key rows of a custom layout (presetLayout 0) from the texts of
// 第一排..第五排, else the rows of a preset keyboard.
void LoadKeyRows(const Settings& s, KeyRows& rows, std::span<const std::string> texts) {
  if (s.presetLayout == 0) {
    for (std::size_t r = 0; r < 5; ++r) {
      for (std::int32_t code : ParseRowValue(texts[r])) rows.keys[r].push_back(code);
    }
    return;
  }
  int keyboard = s.presetLayout == 2 ? 2 : 1;
  for (int row = 1; row <= 5; ++row) {
    auto preset = PresetRow(keyboard, row);
    rows.keys[static_cast<std::size_t>(row - 1)].assign(preset.begin(), preset.end());
  }
}

// The reads of a field: one, or five for the row kinds.
void AddReads(const SettingsField& f, int keyboardWidth, std::vector<ProfileRead>& reads) {
  if (f.row) {
    for (std::size_t r = 0; r < 5; ++r) {
      reads.push_back({std::string(f.section), std::string(RowKey(r)), std::string(f.defaults[r])});
    }
    return;
  }
  std::string def(f.defaults[0]);
  if (f.scalar == &Settings::keyboardScroll) {
    // The full keyboard picture is built after loading: its laid-out width.
    def = std::to_string(keyboardWidth);
  }
  reads.push_back({std::string(f.section), std::string(f.key), std::move(def)});
}

// A field from its texts (as AddReads asked for them), returning how many it used.
std::size_t LoadField(Settings& s, const SettingsField& f, std::span<const std::string> texts) {
  if (f.row) {
    for (std::size_t r = 0; r < 5; ++r) (s.*(f.row))[r] = FromText(f.kind, texts[r]);
    return 5;
  }
  s.*(f.scalar) = FromText(f.kind, texts[0]);
  return 1;
}

std::vector<const SettingsField*> FieldsInOrder(int SettingsField::*step) {
  std::vector<const SettingsField*> order;
  for (const SettingsField& f : SettingsFields()) {
    if (f.*step > 0) order.push_back(&f);
  }
  std::sort(order.begin(), order.end(),
            [step](const SettingsField* a, const SettingsField* b) { return a->*step < b->*step; });
  return order;
}

}  // namespace

std::string SettingsFilePath(const SettingsFile& file) {
  return file.process.ProgramDirectory() + "\\" + std::string(kSettingsFileName);
}

std::string ReadSetting(const SettingsFile& file, std::string_view section, std::string_view key,
                        std::string_view defaultText) {
  return file.store.ReadProfileString(section, key, defaultText, SettingsFilePath(file),
                                      kProfileBufferSize);
}

std::vector<std::string> ReadSettings(const SettingsFile& file,
                                      std::span<const ProfileRead> reads) {
  return file.store.ReadProfileStrings(reads, SettingsFilePath(file), kProfileBufferSize);
}

bool WriteSetting(const SettingsFile& file, std::string_view section, std::string_view key,
                  std::string_view value) {
  return file.store.WriteProfileString(section, key, value, SettingsFilePath(file));
}

bool WriteSettings(const SettingsFile& file, std::span<const ProfileWrite> writes) {
  return file.store.WriteProfileStrings(writes, SettingsFilePath(file));
}

void LoadSettings(const SettingsFile& file, Settings& s, KeyRows& rows, int keyboardWidth) {
  // Every value from one reading of the file: the fields in their order,
  // then the five rows of a custom layout (used only when presetLayout is 0).
  std::vector<const SettingsField*> fields = FieldsInOrder(&SettingsField::loadStep);
  std::vector<ProfileRead> reads;
  for (const SettingsField* f : fields) AddReads(*f, keyboardWidth, reads);
  std::size_t rowTexts = reads.size();
  for (std::string_view key : kRowValueKeys) reads.push_back({"键组", std::string(key), ""});
  std::vector<std::string> texts = ReadSettings(file, reads);
  std::span<const std::string> next(texts);
  for (const SettingsField* f : fields) {
    next = next.subspan(LoadField(s, *f, next));
    if (f->scalar == &Settings::presetLayout) {
      LoadKeyRows(s, rows, std::span<const std::string>(texts).subspan(rowTexts, 5));
    }
  }
  for (std::size_t r = 0; r < 5; ++r) rows.downFlags[r].assign(rows.keys[r].size(), 0);
  // Only the row positions are clamped: first from below, then to the last
  // index at which the whole row fits.
  for (std::size_t r = 0; r < 5; ++r) {
    if (s.rowPosition[r] < 1) s.rowPosition[r] = 1;
  }
  for (std::size_t r = 0; r < 5; ++r) {
    auto highest = 72 - static_cast<std::int32_t>(rows.keys[r].size());
    if (s.rowPosition[r] > highest) s.rowPosition[r] = highest;
  }
}

void SaveSettings(const SettingsFile& file, const Settings& s) {
  std::vector<ProfileWrite> writes;
  for (const SettingsField* f : FieldsInOrder(&SettingsField::saveStep)) {
    if (f->row) {
      for (std::size_t r = 0; r < 5; ++r) {
        writes.push_back(
            {std::string(f->section), std::string(RowKey(r)), ToText(f->kind, (s.*(f->row))[r])});
      }
    } else {
      writes.push_back(
          {std::string(f->section), std::string(f->key), ToText(f->kind, s.*(f->scalar))});
    }
  }
  // One replacement of the file, all or nothing; a failure is not reported.
  WriteSettings(file, writes);
}

}  // namespace oriwen
