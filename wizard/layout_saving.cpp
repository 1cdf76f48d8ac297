#include "wizard/layout_saving.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/program.h"
#include "settings/settings_file.h"
#include "wizard/key_recording.h"
#include "wizard/layout_wizard.h"

namespace oriwen {
namespace {

constexpr std::string_view kSection = "键组";
constexpr std::string_view kPresetKey = "使用预定";
constexpr std::array<std::string_view, 5> kRowKeys = {"第一排", "第二排", "第三排", "第四排",
                                                      "第五排"};

void ShowError(Program& p, std::string_view text) {
  p.ports.messages.ShowMessageBox(p.wizard.window, text, "出错", MessageButtons::Ok,
                                  MessageIcon::Exclamation);
}

std::string RowValue(const std::vector<std::int32_t>& row) {
  std::string value;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i != 0) value += ',';
    value += std::to_string(row[i]);
  }
  return value;
}

}  // namespace

bool SavePresetChoice(Program& p, int preset) {
  if (WriteSetting(p.settingsFile, kSection, kPresetKey, preset == 2 ? "2" : "1")) return true;
  ShowError(p, "保存配置时出错");
  return false;
}

bool HasRepeatedKey(const Program& p) {
  std::vector<std::int32_t> all;
  for (const auto& row : p.wizard.recordedRows) all.insert(all.end(), row.begin(), row.end());
  std::sort(all.begin(), all.end());
  return std::adjacent_find(all.begin(), all.end()) != all.end();
}

void SaveCustomLayout(Program& p) {
  if (HasRepeatedKey(p)) {
    ShowError(p, "按键不得重复，请重新设置。");
    return;
  }
  StopRecording(p);
  if (!WriteSetting(p.settingsFile, kSection, kPresetKey, "0")) {
    ShowError(p, "保存配置时出错");
    ShowWizardOutcome(p, false);
    return;
  }
  WriteRecordedRows(p);
  ShowWizardOutcome(p, true);
}

void WriteRecordedRows(Program& p) {
  for (std::size_t r = 0; r < kRowKeys.size(); ++r) {
    WriteSetting(p.settingsFile, kSection, kRowKeys[r], RowValue(p.wizard.recordedRows[r]));
  }
}

}  // namespace oriwen
