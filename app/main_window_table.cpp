#include "app/main_window_table.h"

#include <array>

#include "app/main_window_layout.h"
#include "app/shutdown.h"
#include "input/background_key_hook.h"
#include "keyboard_view/keyboard_toggle.h"
#include "keyboard_view/mouse_play.h"

namespace oriwen {
namespace {

using namespace main_window;
using E = ControlEventKind;

void OnCloseRequested(Program& program, WindowId /*window*/) { CloseMainWindow(program); }

constexpr std::array kControls = {
    ControlRow{选择框_可后台, E::Clicked, Run<OnBackgroundToggleClick>},
    ControlRow{选择框_虚拟琴键, E::Clicked, Run<ToggleKeyboard>},
    ControlRow{画板_用户区, E::LeftDown, AtPoint<OnAreaLeftPress>},
    ControlRow{画板_用户区, E::LeftUp, AtPoint<OnAreaLeftRelease>},
};

const WindowTable kTable{MainWindowLayout(), kControls, {}, {.closeRequested = OnCloseRequested}};

}  // namespace

const WindowTable& MainWindowTable() { return kTable; }

}  // namespace oriwen
