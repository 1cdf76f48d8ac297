#include "settings_window/settings_window_layout.h"

#include <algorithm>
#include <array>

namespace oriwen {
namespace {

using K = ControlKind;
using namespace settings_window;

// Client coordinates; the window is laid out at an outer size of 857 x 417
// and its creation makes the client area 792 x 352.
constexpr auto kControls = std::to_array<ControlSpec>({
    {标签_排1, K::Label, 20, 8, 24, 16, "一排", kControlDisabled},
    {选择框_启用1, K::CheckBox, 48, 6, 32, 20, "启用"},
    {选择框_可升调1, K::CheckBox, 88, 6, 48, 20, "可升调"},
    {滚动条_音符位置1, K::HScrollBar, 144, 8, 168, 16, ""},
    {选择框_起键休止1, K::CheckBox, 316, 6, 72, 20, "起键休止"},
    {组合框_乐器号1, K::ComboBox, 400, 6, 360, 20, ""},
    {标签_按键预览1, K::Label, 24, 208, 800, 24, "<", kControlDisabled | kControlMonospace},
    {标签_排2, K::Label, 20, 32, 24, 16, "二排", kControlDisabled},
    {选择框_启用2, K::CheckBox, 48, 30, 32, 20, "启用"},
    {选择框_可升调2, K::CheckBox, 88, 30, 48, 20, "可升调"},
    {滚动条_音符位置2, K::HScrollBar, 144, 32, 168, 16, ""},
    {选择框_起键休止2, K::CheckBox, 316, 30, 72, 20, "起键休止"},
    {组合框_乐器号2, K::ComboBox, 400, 30, 360, 20, ""},
    {标签_按键预览2, K::Label, 24, 232, 800, 24, "<", kControlDisabled | kControlMonospace},
    {标签_排3, K::Label, 20, 56, 24, 16, "三排", kControlDisabled},
    {选择框_启用3, K::CheckBox, 48, 54, 32, 20, "启用"},
    {选择框_可升调3, K::CheckBox, 88, 54, 48, 20, "可升调"},
    {滚动条_音符位置3, K::HScrollBar, 144, 56, 168, 16, ""},
    {选择框_起键休止3, K::CheckBox, 316, 54, 72, 20, "起键休止"},
    {组合框_乐器号3, K::ComboBox, 400, 54, 360, 20, ""},
    {标签_按键预览3, K::Label, 24, 256, 800, 24, "<", kControlDisabled | kControlMonospace},
    {标签_排4, K::Label, 20, 80, 24, 16, "四排", kControlDisabled},
    {选择框_启用4, K::CheckBox, 48, 78, 32, 20, "启用"},
    {选择框_可升调4, K::CheckBox, 88, 78, 48, 20, "可升调"},
    {滚动条_音符位置4, K::HScrollBar, 144, 80, 168, 16, ""},
    {选择框_起键休止4, K::CheckBox, 316, 78, 72, 20, "起键休止"},
    {组合框_乐器号4, K::ComboBox, 400, 78, 360, 20, ""},
    {标签_按键预览4, K::Label, 24, 280, 800, 24, "<", kControlDisabled | kControlMonospace},
    {标签_排5, K::Label, 20, 104, 24, 16, "五排", kControlDisabled},
    {选择框_启用5, K::CheckBox, 48, 102, 32, 20, "启用"},
    {选择框_可升调5, K::CheckBox, 88, 102, 48, 20, "可升调"},
    {滚动条_音符位置5, K::HScrollBar, 144, 104, 168, 16, ""},
    {选择框_起键休止5, K::CheckBox, 316, 102, 72, 20, "起键休止"},
    {组合框_乐器号5, K::ComboBox, 400, 102, 360, 20, ""},
    {标签_按键预览5, K::Label, 24, 304, 800, 24, "<", kControlDisabled | kControlMonospace},
    {标签19, K::Label, 20, 128, 52, 16, "虚拟琴键", kControlDisabled},
    {选择框_平滑切换, K::CheckBox, 88, 126, 80, 20, "平滑切换"},
    {选择框_沿轨迹滑行, K::CheckBox, 192, 126, 88, 20, "沿轨迹滑行"},
    {选择框_起键休止0, K::CheckBox, 316, 126, 72, 20, "起键休止"},
    {组合框_乐器号0, K::ComboBox, 400, 126, 360, 20, ""},
    {选择框_锁定键盘灯, K::CheckBox, 24, 152, 16, 16, ""},
    {标签_锁定键盘灯, K::Label, 40, 152, 160, 16, "后台模式启用时，锁定键盘灯", kControlClickable},
    {选择框_屏蔽空格键, K::CheckBox, 208, 152, 16, 16, ""},
    {标签_屏蔽空格键, K::Label, 224, 152, 160, 16, "后台模式启用时，屏蔽空格键", kControlClickable},
    {选择框_Aero, K::CheckBox, 400, 152, 16, 16, "", kControlHidden},
    {标签_Aero, K::Label, 416, 152, 280, 16, "全窗口Aero特效（WinVista/Win7，重启程序后生效）",
     kControlClickable | kControlHidden},
    {标签_灵敏度, K::Label, 24, 174, 96, 16, "滑行触发灵敏度：", kControlDisabled},
    {组合框_灵敏度, K::ComboBox, 128, 172, 64, 21, ""},
    {标签_滑行阻力, K::Label, 200, 174, 64, 16, "滑行阻力：", kControlDisabled},
    {组合框_滑行阻力, K::ComboBox, 264, 172, 64, 21, ""},
    {标签_主音, K::Label, 400, 174, 32, 16, "主音：", kControlDisabled},
    {组合框_主音, K::ComboBox, 442, 172, 136, 20, ""},
});

constexpr bool TakesGlass(const ControlSpec& c) {
  return c.kind == K::Label || c.kind == K::CheckBox;
}

constexpr auto kGlassControls = [] {
  std::array<std::string_view, std::ranges::count_if(kControls, TakesGlass)> names{};
  std::size_t n = 0;
  for (const ControlSpec& c : kControls) {
    if (TakesGlass(c)) names[n++] = c.name;
  }
  return names;
}();

constexpr std::array<SettingsRowControls, 5> kRows = {{
    {标签_排1, 选择框_启用1, 选择框_可升调1, 滚动条_音符位置1, 选择框_起键休止1, 组合框_乐器号1,
     标签_按键预览1},
    {标签_排2, 选择框_启用2, 选择框_可升调2, 滚动条_音符位置2, 选择框_起键休止2, 组合框_乐器号2,
     标签_按键预览2},
    {标签_排3, 选择框_启用3, 选择框_可升调3, 滚动条_音符位置3, 选择框_起键休止3, 组合框_乐器号3,
     标签_按键预览3},
    {标签_排4, 选择框_启用4, 选择框_可升调4, 滚动条_音符位置4, 选择框_起键休止4, 组合框_乐器号4,
     标签_按键预览4},
    {标签_排5, 选择框_启用5, 选择框_可升调5, 滚动条_音符位置5, 选择框_起键休止5, 组合框_乐器号5,
     标签_按键预览5},
}};

constexpr std::array<std::string_view, 6> kInstrumentLists = {
    组合框_乐器号1, 组合框_乐器号2, 组合框_乐器号3, 组合框_乐器号4, 组合框_乐器号5, 组合框_乐器号0};

const WindowLayout kLayout = {"SettingsWindow", kSettingsWindowTitle, 857, 417, kControls};

}  // namespace

const WindowLayout& SettingsWindowLayout() { return kLayout; }

std::span<const std::string_view> SettingsWindowGlassControls() { return kGlassControls; }

std::span<const SettingsRowControls, 5> SettingsRows() { return kRows; }

std::span<const std::string_view, 6> InstrumentLists() { return kInstrumentLists; }

}  // namespace oriwen
