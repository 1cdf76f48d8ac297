#include "app/shutdown.h"

#include "app/program.h"
#include "app/program_settings.h"
#include "app/studio_commands.h"
#include "app/window_table.h"
#include "input/background_key_hook.h"
#include "input/foreground_key_hook.h"
#include "keyboard_view/mouse_play.h"
#include "settings/save_report.h"
#include "settings/settings_file.h"
#include "settings_window/settings_window.h"
#include "wizard/layout_wizard.h"

namespace oriwen {
void OnMainWindowDestroy(Program& p) {
  CloseSettingsWindow(p);
  CloseLayoutWizard(p);
  RemoveBackgroundKeyHook(p.keyCapture);
  RemoveForegroundKeyHook(p.keyCapture);
  RemoveMouseHook(p.keyboardView);
  FinishStudio(p);
  SaveProgramSettings(p);
  ReportFailedWrites(p.ports.store, p.ports.messages);
}

void CloseMainWindow(Program& p) {
  if (p.mainWindow == kNoWindow) return;
  OnMainWindowDestroy(p);
  WindowId main = p.mainWindow;
  p.mainWindow = kNoWindow;
  CloseWindow(p, main);
  p.ports.process.EndMessageLoop();
}

void SaveWithoutWindows(Program& p) {
  if (p.mainWindow == kNoWindow) return;
  p.mainWindow = kNoWindow;
  SaveProgramSettings(p);
  (void)p.ports.store.TakeWriteFailures();
}

}  // namespace oriwen
