#pragma once
#include <string_view>

// The controls of the main window that belong to the on-screen keyboard, by
// their layout names: the main window's layout places them, the keyboard
// view works them.
namespace oriwen::main_window {
inline constexpr std::string_view 选择框_虚拟琴键 = "选择框_虚拟琴键";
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
}  // namespace oriwen::main_window
