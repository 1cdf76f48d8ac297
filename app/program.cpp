#include "app/program.h"

#include "settings/settings_record.h"

namespace oriwen {

Program::Program(const Ports& machine)
    : ports(machine),
      settingsRecord(std::make_unique<Settings>()),
      settings(*settingsRecord),
      play(settings),
      keyboardSettings(settings),
      options(settings),
      midi(machine.midi),
      noteEngine{settings, rows, noteTable, midi},
      keyCapture{keys, noteEngine, settings, ports.hooks},
      keyboardView{keyboard,
                   settings,
                   settings,
                   noteTable,
                   midi,
                   ports.windows,
                   ports.timers,
                   ports.glyphs,
                   ports.hooks,
                   mainWindow,
                   MainWindowCommandButtons()} {}

Program::~Program() = default;

}  // namespace oriwen
