#include "bench/bench_program.h"

#include "app/startup.h"
#include "settings/play_settings.h"

namespace oriwen::bench {

BenchProgram::BenchProgram() {
  machine.programDirectory = directory.path();
  platform = std::make_unique<headless::Platform>(machine, [](const std::string&) {});
  Ports ports = platform->ports();
  program = std::make_unique<Program>(Ports{ports.windows, ports.timers, midi, ports.store,
                                            ports.process, ports.messages, ports.hooks, ports.glass,
                                            ports.glyphs, ports.sound, ports.midiOut, ports.takes});
  StartProgram(*program);
  program->play.rowRestOnRelease = {1, 1, 1, 1, 1};
}

}  // namespace oriwen::bench
