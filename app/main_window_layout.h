#pragma once
#include "keyboard_view/keyboard_controls.h"
#include "platform/window_port.h"

namespace oriwen {

inline constexpr std::string_view kMainWindowTitle = "Oriwen电子琴 2.4";
inline constexpr int kHotKeyId = 33001;

// The controls of the main window by their layout names, so that a name
// misspelt in the program is a compile error rather than a control that is
// silently never found. The on-screen keyboard's own controls are named in
// keyboard_view/keyboard_controls.h.
namespace main_window {
inline constexpr std::string_view 选择框_可后台 = "选择框_可后台";
inline constexpr std::string_view 选择框_基本设置 = "选择框_基本设置";
inline constexpr std::string_view 选择框_键位设置 = "选择框_键位设置";
inline constexpr std::string_view 选择框_隐藏窗口 = "选择框_隐藏窗口";
inline constexpr std::string_view 选择框_关于 = "选择框_关于";
inline constexpr std::string_view 标签1 = "标签1";
inline constexpr std::string_view 托盘图标1 = "托盘图标1";
inline constexpr std::string_view MIDI演奏1 = "MIDI演奏1";
// Beyond the laid-out window: while a recording runs, room for its take.
inline constexpr std::string_view 时钟_录音 = "时钟_录音";
}  // namespace main_window

const WindowLayout& MainWindowLayout();
// A control of a layout as laid out (the first of that name).
const ControlSpec* FindControl(const WindowLayout& layout, std::string_view name);

// The command buttons the on-screen keyboard moves aside as it opens.
std::span<const std::string_view> MainWindowCommandButtons();

// The eight toggle buttons of the main window, left to right and top to bottom.
std::span<const std::string_view> MainWindowToggleButtons();

// The balloon tips of the main window's controls, in the layout's order.
struct ControlTip {
  std::string_view control;
  std::string_view text;
};
std::span<const ControlTip> MainWindowToolTips();
// The controls that take the main window's colour under glass.
std::span<const std::string_view> MainWindowGlassControls();

}  // namespace oriwen
