#include "tests/text_fit/window_tour.h"

#include <string>

#include "app/events.h"
#include "app/main_window_layout.h"
#include "app/program.h"
#include "app/startup.h"
#include "keyboard_view/keyboard_controls.h"
#include "settings/settings_record.h"
#include "settings_window/settings_window.h"
#include "wizard/layout_wizard.h"

namespace oriwen::window_tour {
namespace {

// A toggle button clicked as a player clicks it: the box turns over first.
void Click(Program& program, std::string_view control) {
  WindowPort& windows = program.ports.windows;
  windows.SetChecked(program.mainWindow, control, !windows.Checked(program.mainWindow, control));
  OnControlEvent(program, program.mainWindow, control, {ControlEventKind::Clicked, {}, 0});
}

}  // namespace

bool TourWindows(Program& program, const Pump& pump, const Visit& visit) {
  if (!StartProgram(program) || program.mainWindow == kNoWindow) return false;
  // The piano opens and closes at once, without its animation.
  program.settings.smoothSwitch = 0;
  pump(100);
  visit(program.mainWindow, "main window");

  Click(program, main_window::选择框_虚拟琴键);
  pump(100);
  visit(program.mainWindow, "main window with the piano open");
  Click(program, main_window::选择框_虚拟琴键);
  pump(50);

  OpenSettingsWindow(program);
  pump(100);
  visit(program.settingsWindow.window, "settings window");
  CloseSettingsWindow(program);

  OpenLayoutWizard(program);
  for (int page = 1; page <= 5; ++page) {
    program.wizard.page = page;
    if (page == 5) {
      ShowWizardOutcome(program, true);
    } else {
      ShowWizardPage(program);
    }
    pump(50);
    visit(program.wizard.window, "wizard page " + std::to_string(page));
  }
  ShowWizardOutcome(program, false);
  pump(50);
  visit(program.wizard.window, "wizard page 5 (failed)");
  CloseLayoutWizard(program);
  pump(20);
  return true;
}

}  // namespace oriwen::window_tour
