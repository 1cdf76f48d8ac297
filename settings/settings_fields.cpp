#include "settings/settings_fields.h"

#include <algorithm>

#include "settings/settings_record.h"

namespace oriwen {
namespace {

using S = Settings;
constexpr std::array<std::string_view, 5> kRowKeys = {"1", "2", "3", "4", "5"};
constexpr std::string_view kMouse = "鼠标辅助";

constexpr SettingsField Scalar(std::string_view name, std::string_view section,
                               std::string_view key, std::string_view def, FieldKind kind,
                               std::int32_t S::*member, int loadStep, int saveStep) {
  return {name, section, key, {def}, kind, member, nullptr, loadStep, saveStep};
}

constexpr SettingsField Row(std::string_view name, std::string_view section,
                            std::array<std::string_view, 5> defaults, FieldKind kind,
                            std::array<std::int32_t, 5> S::*member, int loadStep, int saveStep) {
  return {name, section, {}, defaults, kind, nullptr, member, loadStep, saveStep};
}

constexpr std::array<std::string_view, 5> kAll(std::string_view d) { return {d, d, d, d, d}; }

using K = FieldKind;
constexpr auto kFields = std::to_array<SettingsField>({
    Row("rowEnabled", "启用", kAll("1"), K::BooleanRow, &S::rowEnabled, 8, 2),
    Row("rowMayRaise", "升调", kAll("1"), K::BooleanRow, &S::rowMayRaise, 9, 3),
    Row("rowPosition", "按键", {"15", "25", "38", "46", "53"}, K::IntegerRow, &S::rowPosition, 7,
        1),
    Row("rowRestOnRelease", "起键休止", kAll("0"), K::BooleanRow, &S::rowRestOnRelease, 10, 4),
    Scalar("mouseRestOnRelease", "起键休止", kMouse, "0", K::Boolean, &S::mouseRestOnRelease, 11,
           5),
    Row("rowInstrument", "乐器号", kAll("0"), K::IntegerRow, &S::rowInstrument, 12, 6),
    Scalar("mouseInstrument", "乐器号", kMouse, "0", K::Integer, &S::mouseInstrument, 13, 7),
    Scalar("keyboardOpen", kMouse, "琴键打开了", "0", K::ExactOne, &S::keyboardOpen, 1, 14),
    Scalar("presetLayout", "键组", "使用预定", "1", K::Integer, &S::presetLayout, 3, 0),
    Scalar("lockKeyLights", "其他", "屏蔽键盘灯", "1", K::Boolean, &S::lockKeyLights, 4, 15),
    Scalar("aeroGlass", "其他", "Aero扩展", "1", K::Boolean, &S::aeroGlass, 6, 0),
    Scalar("glideSensitivity", kMouse, "滑行触发灵敏度", "1", K::Integer, &S::glideSensitivity, 16,
           10),
    Scalar("glideFriction", kMouse, "滑行阻力", "1", K::Integer, &S::glideFriction, 17, 11),
    Scalar("glideEnabled", kMouse, "滑行开启", "1", K::Boolean, &S::glideEnabled, 15, 9),
    Scalar("smoothSwitch", kMouse, "平滑切换", "1", K::Boolean, &S::smoothSwitch, 14, 8),
    Scalar("blockSpace", "其他", "屏蔽空格键", "1", K::Boolean, &S::blockSpace, 5, 16),
    Scalar("keyboardScroll", kMouse, "琴键定位", "", K::Integer, &S::keyboardScroll, 18, 13),
    Scalar("assistAreaWidth", kMouse, "辅助区宽度", "415", K::Integer, &S::assistAreaWidth, 2, 12),
    Scalar("tonic", "其他", "主音", "5", K::Integer, &S::tonic, 19, 17),
});

// Every value of the record has its row: a field added to the record but
// not here does not compile.
constexpr std::size_t ValuesInTable() {
  std::size_t values = 0;
  for (const SettingsField& f : kFields) values += f.row ? 5 : 1;
  return values;
}
static_assert(ValuesInTable() * sizeof(std::int32_t) == sizeof(Settings));

}  // namespace

std::span<const SettingsField> SettingsFields() { return kFields; }

std::string_view RowKey(std::size_t r) { return kRowKeys[r]; }

std::string DescribeSettings(const Settings& s) {
  std::string text;
  for (const SettingsField& f : kFields) {
    if (!text.empty()) text += ' ';
    text += f.name;
    text += '=';
    if (f.row) {
      const auto& values = s.*(f.row);
      for (std::size_t r = 0; r < values.size(); ++r) {
        if (r > 0) text += ',';
        text += std::to_string(values[r]);
      }
    } else {
      text += std::to_string(s.*(f.scalar));
    }
  }
  return text;
}

}  // namespace oriwen
