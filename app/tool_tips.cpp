#include "app/tool_tips.h"

#include <array>
#include <utility>

#include "app/main_window_layout.h"
#include "app/program.h"

namespace oriwen {
namespace {

using namespace main_window;

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kTips = {{
    {选择框_可后台, "监听键盘，即使窗口不在顶层也可以弹奏"},
    {选择框_基本设置, "基本设置，包括：是否升调、音阶设置、乐器选择"},
    {选择框_键位设置, "如果您所使用的键盘与预定设置不匹配，请进行键位设置"},
    {选择框_隐藏窗口, "单击隐藏窗口，如需重新显示请单击系统托盘区的图标"},
    {选择框_虚拟琴键, "打开/关闭琴键，用于鼠标弹奏"},
    {选择框_关于, "关于软件及作者的信息"},
    {选择框_琴键加长, "加长键盘"},
    {选择框_琴键缩短, "缩短键盘"},
}};

}  // namespace

void AttachMainWindowToolTips(Program& p) {
  for (const auto& [button, text] : kTips) p.ports.windows.AddToolTip(p.mainWindow, button, text);
}

}  // namespace oriwen
