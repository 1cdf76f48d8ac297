#include "app/program_settings.h"

#include "app/main_window_layout.h"
#include "app/program.h"

namespace oriwen {

void LoadProgramSettings(Program& p) {
  int keyboardWidth = FindControl(MainWindowLayout(), main_window::画板_全键)->width;
  LoadSettings(p.settingsFile, p.settings, p.rows, keyboardWidth);
}

void SaveProgramSettings(Program& p) { SaveSettings(p.settingsFile, p.settings); }

}  // namespace oriwen
