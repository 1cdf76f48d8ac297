#include "platform/linux/audio_output_table.h"

#include <fluidsynth.h>

#include <algorithm>

namespace oriwen::linux_shell {
namespace {

std::vector<std::string> FluidDriverNames() {
  std::vector<std::string> names;
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return names;
  fluid_settings_foreach_option(
      settings, "audio.driver", &names, [](void* data, const char*, const char* option) {
        static_cast<std::vector<std::string>*>(data)->emplace_back(option);
      });
  delete_fluid_settings(settings);
  return names;
}

bool FluidHas(const char* name) {
  static const std::vector<std::string> names = FluidDriverNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool Always() { return true; }

std::unique_ptr<AudioOutput> OpenFluid(const char* name, const AudioOutputRequest& r,
                                       std::string&) {
  return OpenFluidDriverOutput(name, r.settings, r.renderer);
}

std::unique_ptr<AudioOutput> OpenPipeWire(const char*, const AudioOutputRequest& r,
                                          std::string& error) {
  return OpenPipeWireOutput(r.renderer, r.options.sampleRate, r.options.periodSize, error);
}

// Our own Pulse stream where libpulse was there at build time (a corked
// stream comes back at once), else FluidSynth's driver.
std::unique_ptr<AudioOutput> OpenPulse(const char* name, const AudioOutputRequest& r,
                                       std::string& error) {
  if (!PulseBuiltIn()) return OpenFluid(name, r, error);
  return OpenPulseOutput(r.renderer, r.options.sampleRate, r.options.periodSize, r.options.periods,
                         error);
}

std::unique_ptr<AudioOutput> OpenWavFile(const char*, const AudioOutputRequest& r,
                                         std::string& error) {
  std::string file = r.options.wavFile.empty() ? "oriwen.wav" : r.options.wavFile;
  return OpenWavFileOutput(r.renderer, file, r.options.sampleRate, r.options.periodSize, error);
}

bool HasJack() { return FluidHas("jack"); }
bool HasPulse() { return PulseBuiltIn() || FluidHas("pulseaudio"); }
bool HasAlsa() { return FluidHas("alsa"); }

// PipeWire's own stream first: the shortest path on today's desktops. JACK
// only where its server runs, so that libjack does not complain.
constexpr AudioOutputRow kOutputs[] = {
    {"pipewire", PipeWireBuiltIn, OpenPipeWire, PipeWireBuiltIn},
    {"jack", HasJack, OpenFluid, JackServerRunning},
    {"pulseaudio", HasPulse, OpenPulse, Always},
    {"alsa", HasAlsa, OpenFluid, Always},
    {"file", Always, OpenWavFile, nullptr},
};

}  // namespace

std::span<const AudioOutputRow> AudioOutputTable() { return kOutputs; }

std::unique_ptr<AudioOutput> OpenAudioOutput(const std::string& name,
                                             const AudioOutputRequest& request,
                                             std::string& error) {
  for (const AudioOutputRow& row : kOutputs) {
    if (name == row.name) return row.open(row.name, request, error);
  }
  return OpenFluid(name.c_str(), request, error);
}

bool OwnOutputAvailable(const std::string& name) {
  for (const AudioOutputRow& row : kOutputs) {
    if (name == row.name) return row.available();
  }
  return false;
}

std::vector<std::string> AudioDriverNames() {
  std::vector<std::string> names;
  for (const AudioOutputRow& row : kOutputs) {
    if (row.available()) names.emplace_back(row.name);
  }
  for (const std::string& name : FluidDriverNames()) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

}  // namespace oriwen::linux_shell
