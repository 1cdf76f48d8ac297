#include "app/main_window_table.h"

#include <array>

#include "app/main_window_commands.h"
#include "app/main_window_layout.h"
#include "app/program.h"
#include "app/shutdown.h"
#include "app/studio_commands.h"
#include "input/background_key_hook.h"
#include "keyboard_view/drag_glide.h"
#include "keyboard_view/keyboard_toggle.h"
#include "keyboard_view/mouse_play.h"
#include "wizard/layout_wizard.h"

namespace oriwen {
namespace {

using namespace main_window;
using E = ControlEventKind;

// The keyboard view's handlers take only the view of the program.
template <void (*Handler)(KeyboardView&)>
void View(Program& program) {
  Handler(program.keyboardView);
}
template <void (*Handler)(KeyboardView&, int, int)>
void ViewAt(Program& program, int x, int y) {
  Handler(program.keyboardView, x, y);
}

void OnCloseRequested(Program& program, WindowId /*window*/) { CloseMainWindow(program); }

// The window system destroyed the main window on its own (the session
// ends): the program ends as if it had been closed.
void OnDestroyed(Program& program, WindowId /*window*/) {
  if (program.mainWindow == kNoWindow) return;
  OnMainWindowDestroy(program);
  program.mainWindow = kNoWindow;
  program.ports.process.EndMessageLoop();
}

constexpr std::array kControls = {
    ControlRow{选择框_可后台, E::Clicked, Run<OnBackgroundToggleClick>},
    ControlRow{选择框_基本设置, E::Clicked, Run<OnBasicSettingsClick>},
    ControlRow{选择框_隐藏窗口, E::Clicked, Run<OnHideWindowClick>},
    ControlRow{选择框_关于, E::Clicked, Run<OnAboutClick>},
    ControlRow{选择框_虚拟琴键, E::Clicked, Run<View<ToggleKeyboard>>},
    ControlRow{选择框_键位设置, E::Clicked, Run<OpenLayoutWizard>},
    ControlRow{画板_用户区, E::LeftDown, AtPoint<ViewAt<OnAreaLeftPress>>},
    ControlRow{画板_用户区, E::LeftUp, AtPoint<ViewAt<OnAreaLeftRelease>>},
    ControlRow{画板_用户区, E::RightDown, Run<View<OnAreaRightPress>>},
    ControlRow{画板_用户区, E::RightUp, Run<View<OnAreaRightRelease>>},
    ControlRow{选择框_琴键加长, E::Clicked, Run<View<OnLengthenClick>>},
    ControlRow{选择框_琴键缩短, E::Clicked, Run<View<OnShortenClick>>},
};

constexpr std::array kTimers = {
    TimerRow{时钟_琴键拖动, Tick<View<OnDragTick>>},
    TimerRow{时钟_琴键滑行, Tick<View<OnGlideTick>>},
    TimerRow{时钟_琴键展开, Tick<View<OnOpenTick>>},
    TimerRow{时钟_琴键收起, Tick<View<OnCloseTick>>},
    TimerRow{时钟_琴键变长变短, Tick<View<OnLengthTick>>},
    TimerRow{时钟_录音, Tick<OnRecordingTick>},
};

const WindowTable kTable{MainWindowLayout(),
                         kControls,
                         kTimers,
                         {.closeRequested = OnCloseRequested,
                          .shown = Tick<OnMainWindowShown>,
                          .hidden = Tick<OnMainWindowHidden>,
                          .sizeChanged = Tick<View<OnMainWindowSizeChanged>>,
                          .destroyed = OnDestroyed}};

}  // namespace

const WindowTable& MainWindowTable() { return kTable; }

}  // namespace oriwen
