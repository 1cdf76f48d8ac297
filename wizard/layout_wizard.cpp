#include "wizard/layout_wizard.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/glass.h"
#include "app/main_window_commands.h"
#include "app/main_window_layout.h"
#include "app/program.h"
#include "app/program_settings.h"
#include "app/shutdown.h"
#include "app/single_instance.h"
#include "app/window_table.h"
#include "input/background_key_hook.h"
#include "note_engine/note_engine.h"
#include "settings/option_settings.h"
#include "settings/settings_file.h"
#include "shared/client_size.h"
#include "wizard/key_recording.h"
#include "wizard/layout_saving.h"
#include "wizard/preset_pictures.h"
#include "wizard/wizard_layout.h"

namespace oriwen {
namespace {

using namespace wizard_window;
using E = ControlEventKind;

constexpr std::array<std::string_view, 1> kPage1 = {标签_文本显示1};
constexpr std::array<std::string_view, 8> kPage2 = {
    标签_文本显示2,   画板,           单选框_键盘预设1,       标签_键盘预设1,
    单选框_键盘预设2, 标签_键盘预设2, 单选框_键盘预设_自定义, 标签_键盘预设_自定义};
constexpr std::array<std::string_view, 3> kPage3 = {标签_文本显示3, 选择框_清空现有设置,
                                                    标签_清空现有设置};
constexpr std::array<std::string_view, 10> kPage4 = {
    标签_文本显示4, 编辑框1,         编辑框2,       编辑框3,        编辑框4,
    编辑框5,        编辑框_按键显示, 标签_按键提示, 标签_文本显示6, 按钮_清空按键数据};
constexpr std::array<std::string_view, 3> kPage5 = {标签_文本显示5, 选择框_重新启动程序,
                                                    标签_重新启动程序};

// Every control that belongs to a page; the three buttons and the picture
// holders belong to none.
constexpr std::array<std::span<const std::string_view>, 5> kPages = {
    std::span(kPage1), std::span(kPage2), std::span(kPage3), std::span(kPage4), std::span(kPage5)};

constexpr std::array<std::string_view, 3> kRadios = {单选框_键盘预设1, 单选框_键盘预设2,
                                                     单选框_键盘预设_自定义};

// The controls that take the window's colour under glass (the row boxes
// take theirs when a row is selected).
constexpr std::array<std::string_view, 21> kGlassControls = {
    标签_文本显示1,      标签_文本显示2,   标签_文本显示3,         标签_文本显示4,
    标签_文本显示5,      标签_文本显示6,   标签_按键提示,          标签_重新启动程序,
    标签_键盘预设1,      标签_键盘预设2,   标签_键盘预设_自定义,   标签_清空现有设置,
    单选框_键盘预设1,    单选框_键盘预设2, 单选框_键盘预设_自定义, 选择框_清空现有设置,
    选择框_重新启动程序, 选择框_上一步,    选择框_下一步,          选择框_返回关闭,
    编辑框_按键显示};

WindowPort& W(Program& p) { return p.ports.windows; }

void Release(Program& p, std::string_view button) {
  W(p).SetChecked(p.wizard.window, button, false);
}

void ApplyWizardGlass(Program& p) {
  if (!p.isWindows6OrLater) return;
  Margins margins{0, 0, 0, -1};
  if (!p.ports.glass.CompositionEnabled()) return;
  WindowId w = p.wizard.window;
  W(p).SetBackground(w, kGlassBackground);
  p.ports.glass.MakeLayered(w, /*keepExtendedStyles=*/false);
  p.ports.glass.SetLayeredColourKey(w, W(p).Background(w));
  p.ports.glass.ExtendFrameIntoClientArea(w, margins);
  for (std::string_view control : kGlassControls) {
    W(p).SetControlBackground(w, control, W(p).Background(w));
  }
  W(p).SetControlBackground(w, 画板, W(p).Background(w));
}

// Shows picture 1 or 2 in the preview, or (0) clears it to the background.
void ShowPreview(Program& p, int picture) {
  if (picture == 0) {
    p.wizard.preview = PixelSurface(606, 147, PixelOf(W(p).Background(p.wizard.window)));
  } else {
    p.wizard.preview = PresetPicture(p, picture);
  }
  W(p).ShowCanvas(p.wizard.window, 画板, p.wizard.preview, {0, 0});
}

void ChooseLayout(Program& p, int which) {
  for (std::size_t i = 0; i < kRadios.size(); ++i) {
    W(p).SetChecked(p.wizard.window, kRadios[i], static_cast<int>(i) == which);
  }
  ShowPreview(p, which == 2 ? 0 : which + 1);
}

void OnPreset1(Program& p) { ChooseLayout(p, 0); }
void OnPreset2(Program& p) { ChooseLayout(p, 1); }
void OnCustom(Program& p) { ChooseLayout(p, 2); }

void ToggleBox(Program& p, std::string_view box) {
  W(p).SetChecked(p.wizard.window, box, !W(p).Checked(p.wizard.window, box));
}
void OnClearLabel(Program& p) { ToggleBox(p, 选择框_清空现有设置); }
void OnRestartLabel(Program& p) { ToggleBox(p, 选择框_重新启动程序); }

void GoToPage(Program& p, int page) {
  p.wizard.page = page;
  ShowWizardPage(p);
}

void OnNext(Program& p) {
  Release(p, 选择框_下一步);
  WindowId w = p.wizard.window;
  switch (p.wizard.page) {
    case 1:
      if (W(p).Checked(p.mainWindow, main_window::选择框_可后台)) {
        W(p).SetChecked(p.mainWindow, main_window::选择框_可后台, false);
        OnBackgroundToggleClick(p);
      }
      W(p).SetEnabled(w, 选择框_上一步, true);
      GoToPage(p, 2);
      return;
    case 2:
      if (W(p).Checked(w, 单选框_键盘预设1)) {
        ShowWizardOutcome(p, SavePresetChoice(p, 1));
      } else if (W(p).Checked(w, 单选框_键盘预设2)) {
        ShowWizardOutcome(p, SavePresetChoice(p, 2));
      } else {
        GoToPage(p, 3);
      }
      return;
    case 3: StartRecording(p); return;
    case 4: SaveCustomLayout(p); return;
    default: return;
  }
}

void OnPrevious(Program& p) {
  Release(p, 选择框_上一步);
  WindowId w = p.wizard.window;
  switch (p.wizard.page) {
    case 2:
      GoToPage(p, 1);
      W(p).SetEnabled(w, 选择框_上一步, false);
      return;
    case 3: GoToPage(p, 2); return;
    case 4:
      GoToPage(p, 3);
      StopRecording(p);
      W(p).SetControlVisible(w, 标签_按键提示, false);
      W(p).SetControlVisible(w, 按钮_清空按键数据, false);
      return;
    default: return;
  }
}

void OnClose(Program& p) {
  Release(p, 选择框_返回关闭);
  if (p.wizard.page == 5 && W(p).Checked(p.wizard.window, 选择框_重新启动程序)) {
    // The new instance must be let in before this one has gone.
    ReleaseSingleInstance(p);
    SaveProgramSettings(p);
    p.ports.process.StartProgram(p.ports.process.ProgramFile());
    CloseMainWindow(p);
    return;
  }
  CloseLayoutWizard(p);
}

void OnCloseRequested(Program& p, WindowId /*window*/) { CloseLayoutWizard(p); }

// The window system destroyed the wizard (with its owner): its hook goes.
void OnDestroyed(Program& p, WindowId /*window*/) {
  StopRecording(p);
  p.wizard.window = kNoWindow;
}

constexpr std::array kControls = {
    ControlRow{选择框_下一步, E::Clicked, Run<OnNext>},
    ControlRow{选择框_上一步, E::Clicked, Run<OnPrevious>},
    ControlRow{选择框_返回关闭, E::Clicked, Run<OnClose>},
    ControlRow{单选框_键盘预设1, E::Clicked, Run<OnPreset1>},
    ControlRow{单选框_键盘预设2, E::Clicked, Run<OnPreset2>},
    ControlRow{单选框_键盘预设_自定义, E::Clicked, Run<OnCustom>},
    ControlRow{标签_键盘预设1, E::Clicked, Run<OnPreset1>},
    ControlRow{标签_键盘预设2, E::Clicked, Run<OnPreset2>},
    ControlRow{标签_键盘预设_自定义, E::Clicked, Run<OnCustom>},
    ControlRow{标签_清空现有设置, E::Clicked, Run<OnClearLabel>},
    ControlRow{标签_重新启动程序, E::Clicked, Run<OnRestartLabel>},
    ControlRow{按钮_清空按键数据, E::Clicked, Run<ClearSelectedRow>},
};

const WindowTable kTable{WizardLayout(),
                         kControls,
                         {},
                         {.closeRequested = OnCloseRequested,
                          .destroyed = OnDestroyed,
                          .backgroundLeftDown = DragByBackground}};

// What happens as the window is made, in this order.
bool OnWizardCreate(Program& p) {
  WindowId w = p.wizard.window;
  GoToPage(p, 1);
  W(p).SetPlace(w, 画板1, {8, 136, 8 + 606, 136 + 147});
  W(p).SetPlace(w, 画板2, {8, 136, 8 + 606, 136 + 147});
  Rect outer = W(p).OuterRect(w);
  W(p).SetOuterRect(w, {50, 50, 50 + outer.Width(), 50 + outer.Height()});
  SetClientWidth(p.ports.windows, w, kWizardClientWidth);
  SetClientHeight(p.ports.windows, w, kWizardClientHeight);
  // A small or scaled screen may not hold it at its laid-out place.
  KeepInWorkArea(p.ports.windows, w);
  if (p.options.aeroGlass != 0) ApplyWizardGlass(p);
  std::string welcome(kWizardWelcomeText);
  if (W(p).Checked(p.mainWindow, main_window::选择框_可后台)) welcome += kWizardBackgroundNote;
  welcome += kWizardWelcomeEnd;
  W(p).SetText(w, 标签_文本显示1, welcome);
  W(p).SetText(w, 标签_文本显示2, kWizardChoiceText);
  W(p).SetText(w, 标签_文本显示3, kWizardCustomIntroText);
  W(p).SetText(w, 标签_文本显示4, kWizardRecordingText);
  W(p).SetText(w, 标签_文本显示5, kWizardSavedText);
  if (!EnsureKeyNameTable(p.keyNames, p.ports.messages, p.ports.process, p.mainWindow))
    return false;
  int preset = p.options.presetLayout;
  ChooseLayout(p, preset == 0 ? 2 : preset == 2 ? 1 : 0);
  // The row boxes hear their keys through the thread keyboard hook while
  // the wizard is in front (RowBoxKeyProcedure): nothing to install here.
  return true;
}

}  // namespace

std::span<const std::string_view> WizardPageControls(int page) {
  return kPages.at(static_cast<std::size_t>(page - 1));
}

void OpenLayoutWizard(Program& p) {
  W(p).SetChecked(p.mainWindow, main_window::选择框_键位设置, false);
  AllNotesOff(p.midi);
  if (p.wizard.window != kNoWindow && W(p).Exists(p.wizard.window)) {
    W(p).BringToFront(p.wizard.window);
    return;
  }
  p.wizard.window = OpenWindow(p, kTable, p.mainWindow, /*modal=*/true);
  if (p.wizard.window == kNoWindow) return;
  if (!OnWizardCreate(p)) return;
  W(p).Show(p.wizard.window);
}

void CloseLayoutWizard(Program& p) {
  if (p.wizard.window == kNoWindow) return;
  StopRecording(p);
  WindowId w = p.wizard.window;
  p.wizard.window = kNoWindow;
  CloseWindow(p, w);
}

void ShowWizardPage(Program& p) {
  WindowId w = p.wizard.window;
  std::span<const std::string_view> shown = WizardPageControls(p.wizard.page);
  for (int page = 1; page <= 5; ++page) {
    for (std::string_view control : WizardPageControls(page)) {
      bool visible = std::find(shown.begin(), shown.end(), control) != shown.end();
      W(p).SetControlVisible(w, control, visible);
    }
  }
}

void ShowWizardOutcome(Program& p, bool success) {
  WindowId w = p.wizard.window;
  p.wizard.page = 5;
  W(p).SetEnabled(w, 选择框_上一步, false);
  W(p).SetEnabled(w, 选择框_下一步, false);
  W(p).SetEnabled(w, 选择框_返回关闭, true);
  W(p).SetControlVisible(w, 标签_按键提示, false);
  W(p).SetControlVisible(w, 按钮_清空按键数据, false);
  if (success) {
    W(p).SetText(w, 选择框_返回关闭, "完成(&F)");
  } else {
    W(p).SetText(w, 标签_文本显示5, kWizardFailedText);
    W(p).SetText(w, 选择框_返回关闭, "关闭(&C)");
  }
  ShowWizardPage(p);
  if (!success) W(p).SetControlVisible(w, 选择框_重新启动程序, false);
}

HookVerdict WizardMouseHook(Program& p, const MouseHookEvent& event) {
  if (event.window != p.wizard.window || event.message != MouseMessage::LeftDown) {
    return HookVerdict::Pass;
  }
  if (int row = RowOfBox(event.control); row != 0 && p.wizard.page == 4) SelectRow(p, row);
  return HookVerdict::Pass;
}

}  // namespace oriwen
