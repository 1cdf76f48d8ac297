#pragma once
#include "platform/window_port.h"

namespace oriwen {

inline constexpr std::string_view kMainWindowTitle = "Oriwen电子琴 2.4";
inline constexpr int kHotKeyId = 33001;

// The controls of the main window by their layout names, so that a name
// misspelt in the program is a compile error rather than a control that is
// silently never found.
namespace main_window {
inline constexpr std::string_view 选择框_可后台 = "选择框_可后台";
inline constexpr std::string_view 选择框_基本设置 = "选择框_基本设置";
inline constexpr std::string_view 选择框_键位设置 = "选择框_键位设置";
inline constexpr std::string_view 选择框_隐藏窗口 = "选择框_隐藏窗口";
inline constexpr std::string_view 选择框_虚拟琴键 = "选择框_虚拟琴键";
inline constexpr std::string_view 选择框_关于 = "选择框_关于";
inline constexpr std::string_view 选择框_琴键加长 = "选择框_琴键加长";
inline constexpr std::string_view 选择框_琴键缩短 = "选择框_琴键缩短";
inline constexpr std::string_view 画板_用户区 = "画板_用户区";
inline constexpr std::string_view 画板_全键 = "画板_全键";
inline constexpr std::string_view 画板_样板 = "画板_样板";
inline constexpr std::string_view 画板_备份 = "画板_备份";
inline constexpr std::string_view 画板_染色用 = "画板_染色用";
inline constexpr std::string_view 时钟_琴键拖动 = "时钟_琴键拖动";
inline constexpr std::string_view 时钟_琴键滑行 = "时钟_琴键滑行";
inline constexpr std::string_view 时钟_琴键展开 = "时钟_琴键展开";
inline constexpr std::string_view 时钟_琴键收起 = "时钟_琴键收起";
inline constexpr std::string_view 时钟_琴键变长变短 = "时钟_琴键变长变短";
inline constexpr std::string_view 标签1 = "标签1";
inline constexpr std::string_view 托盘图标1 = "托盘图标1";
inline constexpr std::string_view MIDI演奏1 = "MIDI演奏1";
}  // namespace main_window

const WindowLayout& MainWindowLayout();
// A control of a layout as laid out (the first of that name).
const ControlSpec* FindControl(const WindowLayout& layout, std::string_view name);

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
