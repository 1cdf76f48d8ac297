#pragma once
#include "platform/window_port.h"

namespace oriwen {

// The controls of the key layout wizard by their layout names.
namespace wizard_window {
inline constexpr std::string_view 选择框_上一步 = "选择框_上一步";
inline constexpr std::string_view 选择框_下一步 = "选择框_下一步";
inline constexpr std::string_view 选择框_返回关闭 = "选择框_返回关闭";
inline constexpr std::string_view 标签_文本显示1 = "标签_文本显示1";
inline constexpr std::string_view 标签_文本显示2 = "标签_文本显示2";
inline constexpr std::string_view 画板 = "画板";
inline constexpr std::string_view 单选框_键盘预设1 = "单选框_键盘预设1";
inline constexpr std::string_view 标签_键盘预设1 = "标签_键盘预设1";
inline constexpr std::string_view 单选框_键盘预设2 = "单选框_键盘预设2";
inline constexpr std::string_view 标签_键盘预设2 = "标签_键盘预设2";
inline constexpr std::string_view 单选框_键盘预设_自定义 = "单选框_键盘预设_自定义";
inline constexpr std::string_view 标签_键盘预设_自定义 = "标签_键盘预设_自定义";
inline constexpr std::string_view 标签_文本显示3 = "标签_文本显示3";
inline constexpr std::string_view 选择框_清空现有设置 = "选择框_清空现有设置";
inline constexpr std::string_view 标签_清空现有设置 = "标签_清空现有设置";
inline constexpr std::string_view 标签_文本显示4 = "标签_文本显示4";
inline constexpr std::string_view 编辑框1 = "编辑框1";
inline constexpr std::string_view 编辑框2 = "编辑框2";
inline constexpr std::string_view 编辑框3 = "编辑框3";
inline constexpr std::string_view 编辑框4 = "编辑框4";
inline constexpr std::string_view 编辑框5 = "编辑框5";
inline constexpr std::string_view 标签_文本显示6 = "标签_文本显示6";
inline constexpr std::string_view 编辑框_按键显示 = "编辑框_按键显示";
inline constexpr std::string_view 标签_按键提示 = "标签_按键提示";
inline constexpr std::string_view 按钮_清空按键数据 = "按钮_清空按键数据";
inline constexpr std::string_view 标签_文本显示5 = "标签_文本显示5";
inline constexpr std::string_view 选择框_重新启动程序 = "选择框_重新启动程序";
inline constexpr std::string_view 标签_重新启动程序 = "标签_重新启动程序";
inline constexpr std::string_view 画板1 = "画板1";
inline constexpr std::string_view 画板2 = "画板2";
}  // namespace wizard_window

inline constexpr int kWizardClientWidth = 655;
inline constexpr int kWizardClientHeight = 384;

const WindowLayout& WizardLayout();
// The row box of row 1 to 5 (编辑框1 to 编辑框5).
std::string_view RowBox(int row);
// The row (1 to 5) of a row box, or 0 for any other control.
int RowOfBox(std::string_view control);

}  // namespace oriwen
