#include "wizard/wizard_layout.h"

#include <array>

namespace oriwen {
namespace {

using K = ControlKind;
using namespace wizard_window;

constexpr unsigned kStill = kControlDisabled;  // a text: presses reach the window
constexpr unsigned kLink = kControlClickable;  // the caption of a small box
constexpr unsigned kRowBox = kControlReadOnly | kControlCentred;

constexpr std::array<ControlSpec, 30> kControls = {{
    {选择框_上一步, K::ToggleButton, 376, 344, 80, 24, "上一步(&B)"},
    {选择框_下一步, K::ToggleButton, 456, 344, 80, 24, "下一步(&N)"},
    {选择框_返回关闭, K::ToggleButton, 536, 344, 80, 24, "返回(&C)"},
    {标签_文本显示1, K::Label, 32, 32, 592, 180, "", kStill},
    {标签_文本显示2, K::Label, 32, 32, 592, 96, "", kStill},
    {画板, K::Canvas, 24, 160, 606, 147, ""},
    {单选框_键盘预设1, K::RadioButton, 32, 136, 16, 16, ""},
    {标签_键盘预设1, K::Label, 48, 136, 32, 16, "键盘1", kLink},
    {单选框_键盘预设2, K::RadioButton, 192, 136, 16, 16, ""},
    {标签_键盘预设2, K::Label, 208, 136, 32, 16, "键盘2", kLink},
    {单选框_键盘预设_自定义, K::RadioButton, 352, 136, 16, 16, ""},
    {标签_键盘预设_自定义, K::Label, 368, 136, 64, 16, "自定义设置", kLink},
    {标签_文本显示3, K::Label, 32, 32, 592, 104, "", kStill},
    {选择框_清空现有设置, K::CheckBox, 32, 136, 16, 16, ""},
    {标签_清空现有设置, K::Label, 48, 136, 120, 16, "我需要先清空现有设置", kLink},
    {标签_文本显示4, K::Label, 32, 32, 592, 64, "", kStill},
    {编辑框1, K::Edit, 32, 104, 192, 16, "单击此处设置第一排", kRowBox},
    {编辑框2, K::Edit, 32, 128, 192, 16, "单击此处设置第二排", kRowBox},
    {编辑框3, K::Edit, 32, 152, 192, 16, "单击此处设置第三排", kRowBox},
    {编辑框4, K::Edit, 32, 176, 192, 16, "单击此处设置第四排", kRowBox},
    {编辑框5, K::Edit, 32, 200, 192, 16, "单击此处设置第五排", kRowBox},
    {标签_文本显示6, K::Label, 32, 224, 88, 16, "已记录的按键：", kStill},
    {编辑框_按键显示, K::Edit, 32, 248, 584, 48, "",
     kControlReadOnly | kControlMultiLine | kControlMonospace},
    {标签_按键提示, K::Label, 224, 24, 288, 16, "请从左到右依次按下想要设定的按键（一排最多25个）",
     kStill},
    {按钮_清空按键数据, K::PushButton, 512, 24, 112, 16, "清空数据重新设置"},
    {标签_文本显示5, K::Label, 32, 32, 592, 32, "", kStill},
    {选择框_重新启动程序, K::CheckBox, 32, 64, 16, 16, ""},
    {标签_重新启动程序, K::Label, 48, 64, 72, 16, "重新启动程序", kLink},
    // Holders of the two preset pictures, never shown.
    {画板1, K::Canvas, -568, -232, 606, 147, "", kControlHidden},
    {画板2, K::Canvas, -448, -160, 606, 147, "", kControlHidden},
}};

constexpr std::array<std::string_view, 5> kRowBoxes = {编辑框1, 编辑框2, 编辑框3, 编辑框4, 编辑框5};

// Outer size of the template; the client area is set on creation.
const WindowLayout kLayout = {"LayoutWizard", "键位设置向导", 661, 408, kControls};

}  // namespace

const WindowLayout& WizardLayout() { return kLayout; }

std::string_view RowBox(int row) { return kRowBoxes.at(static_cast<std::size_t>(row - 1)); }

int RowOfBox(std::string_view control) {
  for (std::size_t i = 0; i < kRowBoxes.size(); ++i) {
    if (kRowBoxes[i] == control) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace oriwen
