#pragma once
#include <span>
#include <string_view>

#include "app/events.h"

namespace oriwen {
struct Program;

// The page texts.
inline constexpr std::string_view kWizardWelcomeText =
    "欢迎使用键位设置向导，\r\n\r\n由于键盘种类繁多，程序的预定设置可能与您所使用的键盘不匹配，"
    "\r\n\r\n该向导将帮助您完成键位设置。";
inline constexpr std::string_view kWizardBackgroundNote =
    "\r\n\r\n我们发现后台弹奏功能已开启，出于设置的需要，在进行下一步的操作时该功能将自动关闭。";
inline constexpr std::string_view kWizardWelcomeEnd = "\r\n\r\n请单击“下一步”开始。";
inline constexpr std::string_view kWizardChoiceText =
    "该软件预置了两款键盘的键位，单击相应的选项可以看到键位预览。\r\n\r\n"
    "其中白底表示可用，绿底表示仅在后台模式开启时可用，灰底表示不可用。\r\n\r\n"
    "如果您使用的是紧凑型键盘，以上两种键位都不符合，请选择“自定义设置”。\r\n\r\n"
    "完成选择后，请单击“下一步”以继续。";
inline constexpr std::string_view kWizardCustomIntroText =
    "您选择了自定义设置。\r\n\r\n在下一个页面中，您将看到具体设置内容及操作帮助。\r\n\r\n"
    "此过程中，程序会监听键盘，如有必要，请关闭相关的安全软件。\r\n\r\n请请单击“下一步”继续。";
inline constexpr std::string_view kWizardRecordingText =
    "下面的5个文本框，分别代表5排按键，\r\n\r\n"
    "单击它们，即可开始设置自定义键位，同时在窗口下方将显示已定义的按键。\r\n\r\n"
    "请根据实时提示来操作。";
inline constexpr std::string_view kWizardSavedText =
    "键位设置已保存，应用新的设置需要重新启动程序，请单击“完成”关闭窗口。";
inline constexpr std::string_view kWizardFailedText = "无法完成键位设置，请单击“关闭”。";

// The click action of the main window's 键位设置: every note stops and the
// wizard opens, modal, on its first page.
void OpenLayoutWizard(Program& program);
// Closes the wizard if it is open; its keyboard hook goes with it.
void CloseLayoutWizard(Program& program);

// Shows exactly the controls of the current page.
void ShowWizardPage(Program& program);
// Page 5 in its success or failure form.
void ShowWizardOutcome(Program& program, bool success);

// A mouse message of the wizard's thread: a press on a bare point drags the
// window, a press on a row box selects its row. Never swallows.
HookVerdict WizardMouseHook(Program& program, const MouseHookEvent& event);

// The page controls visible on a page (1 to 5).
std::span<const std::string_view> WizardPageControls(int page);

}  // namespace oriwen
