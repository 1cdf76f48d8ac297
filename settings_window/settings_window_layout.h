#pragma once
#include <span>
#include <string_view>

#include "platform/window_port.h"

namespace oriwen {

inline constexpr std::string_view kSettingsWindowTitle = "基本设置";

// The controls of the settings window by their layout names.
namespace settings_window {
inline constexpr std::string_view 标签_排1 = "标签_排1";
inline constexpr std::string_view 选择框_启用1 = "选择框_启用1";
inline constexpr std::string_view 选择框_可升调1 = "选择框_可升调1";
inline constexpr std::string_view 滚动条_音符位置1 = "滚动条_音符位置1";
inline constexpr std::string_view 选择框_起键休止1 = "选择框_起键休止1";
inline constexpr std::string_view 组合框_乐器号1 = "组合框_乐器号1";
inline constexpr std::string_view 标签_按键预览1 = "标签_按键预览1";
inline constexpr std::string_view 标签_排2 = "标签_排2";
inline constexpr std::string_view 选择框_启用2 = "选择框_启用2";
inline constexpr std::string_view 选择框_可升调2 = "选择框_可升调2";
inline constexpr std::string_view 滚动条_音符位置2 = "滚动条_音符位置2";
inline constexpr std::string_view 选择框_起键休止2 = "选择框_起键休止2";
inline constexpr std::string_view 组合框_乐器号2 = "组合框_乐器号2";
inline constexpr std::string_view 标签_按键预览2 = "标签_按键预览2";
inline constexpr std::string_view 标签_排3 = "标签_排3";
inline constexpr std::string_view 选择框_启用3 = "选择框_启用3";
inline constexpr std::string_view 选择框_可升调3 = "选择框_可升调3";
inline constexpr std::string_view 滚动条_音符位置3 = "滚动条_音符位置3";
inline constexpr std::string_view 选择框_起键休止3 = "选择框_起键休止3";
inline constexpr std::string_view 组合框_乐器号3 = "组合框_乐器号3";
inline constexpr std::string_view 标签_按键预览3 = "标签_按键预览3";
inline constexpr std::string_view 标签_排4 = "标签_排4";
inline constexpr std::string_view 选择框_启用4 = "选择框_启用4";
inline constexpr std::string_view 选择框_可升调4 = "选择框_可升调4";
inline constexpr std::string_view 滚动条_音符位置4 = "滚动条_音符位置4";
inline constexpr std::string_view 选择框_起键休止4 = "选择框_起键休止4";
inline constexpr std::string_view 组合框_乐器号4 = "组合框_乐器号4";
inline constexpr std::string_view 标签_按键预览4 = "标签_按键预览4";
inline constexpr std::string_view 标签_排5 = "标签_排5";
inline constexpr std::string_view 选择框_启用5 = "选择框_启用5";
inline constexpr std::string_view 选择框_可升调5 = "选择框_可升调5";
inline constexpr std::string_view 滚动条_音符位置5 = "滚动条_音符位置5";
inline constexpr std::string_view 选择框_起键休止5 = "选择框_起键休止5";
inline constexpr std::string_view 组合框_乐器号5 = "组合框_乐器号5";
inline constexpr std::string_view 标签_按键预览5 = "标签_按键预览5";
inline constexpr std::string_view 标签19 = "标签19";
inline constexpr std::string_view 选择框_平滑切换 = "选择框_平滑切换";
inline constexpr std::string_view 选择框_沿轨迹滑行 = "选择框_沿轨迹滑行";
inline constexpr std::string_view 选择框_起键休止0 = "选择框_起键休止0";
inline constexpr std::string_view 组合框_乐器号0 = "组合框_乐器号0";
inline constexpr std::string_view 选择框_锁定键盘灯 = "选择框_锁定键盘灯";
inline constexpr std::string_view 标签_锁定键盘灯 = "标签_锁定键盘灯";
inline constexpr std::string_view 选择框_屏蔽空格键 = "选择框_屏蔽空格键";
inline constexpr std::string_view 标签_屏蔽空格键 = "标签_屏蔽空格键";
inline constexpr std::string_view 选择框_Aero = "选择框_Aero";
inline constexpr std::string_view 标签_Aero = "标签_Aero";
inline constexpr std::string_view 标签_灵敏度 = "标签_灵敏度";
inline constexpr std::string_view 组合框_灵敏度 = "组合框_灵敏度";
inline constexpr std::string_view 标签_滑行阻力 = "标签_滑行阻力";
inline constexpr std::string_view 组合框_滑行阻力 = "组合框_滑行阻力";
inline constexpr std::string_view 标签_主音 = "标签_主音";
inline constexpr std::string_view 组合框_主音 = "组合框_主音";
}  // namespace settings_window

// One key row's controls, row 1..5 at index 0..4.
struct SettingsRowControls {
  std::string_view rowLabel, enabled, mayRaise, position, restOnRelease, instrument, preview;
};
std::span<const SettingsRowControls, 5> SettingsRows();

const WindowLayout& SettingsWindowLayout();

// The controls that take the window's colour under glass: every label and
// check box, in the layout's order; the scroll bars and lists keep their own.
std::span<const std::string_view> SettingsWindowGlassControls();

// The six instrument lists in the order they are filled: rows 1..5, then
// the on-screen keyboard's.
std::span<const std::string_view, 6> InstrumentLists();

}  // namespace oriwen
