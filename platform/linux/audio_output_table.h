#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/linux/audio_output.h"
#include "platform/linux/options.h"

namespace oriwen::linux_shell {

// What an output is opened with.
struct AudioOutputRequest {
  AudioRenderer& renderer;
  const Options& options;
  fluid_settings_t* settings;  // for FluidSynth's own drivers
};

// One way to sound, as --audio-driver names it: whether this program can
// open it at all, how, and whether it is tried when no output is named (the
// table's order is the order of trying; null: never tried unnamed).
struct AudioOutputRow {
  const char* name;
  bool (*available)();
  std::unique_ptr<AudioOutput> (*open)(const char* name, const AudioOutputRequest& request,
                                       std::string& error);
  bool (*worthTrying)();
};

std::span<const AudioOutputRow> AudioOutputTable();

// Opens the output of that name: its row, or else FluidSynth's driver of
// that name. Null, with the reason in error, when it cannot be opened.
std::unique_ptr<AudioOutput> OpenAudioOutput(const std::string& name,
                                             const AudioOutputRequest& request, std::string& error);

// The names --audio-driver accepts: the table's available rows, then the
// rest of FluidSynth's drivers.
std::vector<std::string> AudioDriverNames();
// Whether NAME is one of the rows above and can play here: asked before the
// whole list, which needs FluidSynth's drivers probed (every sound card).
bool OwnOutputAvailable(const std::string& name);

}  // namespace oriwen::linux_shell
