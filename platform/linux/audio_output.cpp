#include "platform/linux/audio_output.h"

#include <fluidsynth.h>
#include <glob.h>
#include <unistd.h>

#include <cstdlib>

namespace oriwen::linux_shell {
namespace {

class FluidDriverOutput : public AudioOutput {
 public:
  FluidDriverOutput(std::string name, fluid_settings_t* settings, fluid_synth_t* synth,
                    AudioRenderer& renderer)
      : name_(std::move(name)), settings_(settings), synth_(synth), renderer_(renderer) {}
  ~FluidDriverOutput() override { Pause(); }

  bool Open() {
    if (driver_) return true;
    if (fluid_settings_setstr(settings_, "audio.driver", name_.c_str()) != FLUID_OK) return false;
    if (name_ == "file") {
      driver_ = new_fluid_audio_driver(settings_, synth_);
    } else {
      driver_ = new_fluid_audio_driver2(settings_, &FluidDriverOutput::Callback, this);
    }
    return driver_ != nullptr;
  }
  void Pause() override {
    if (driver_) delete_fluid_audio_driver(driver_);
    driver_ = nullptr;
  }
  bool Resume() override { return Open(); }
  bool CanPause() const override { return name_ != "file"; }

 private:
  static int Callback(void* data, int frames, int, float*[], int outputs, float* out[]) {
    if (outputs < 2) return FLUID_FAILED;
    static_cast<FluidDriverOutput*>(data)->renderer_.Render(frames, out[0], out[1], 1);
    return FLUID_OK;
  }

  std::string name_;
  fluid_settings_t* settings_;
  fluid_synth_t* synth_;
  AudioRenderer& renderer_;
  fluid_audio_driver_t* driver_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenFluidDriverOutput(const std::string& name,
                                                   fluid_settings_t* settings, fluid_synth_t* synth,
                                                   AudioRenderer& renderer) {
  auto output = std::make_unique<FluidDriverOutput>(name, settings, synth, renderer);
  if (!output->Open()) return nullptr;
  return output;
}

bool JackServerRunning() {
  if (const char* server = std::getenv("JACK_DEFAULT_SERVER"); server && *server) return true;
  // jackd 2 keeps its sockets as /dev/shm/jack_NAME_UID_0, jackd 1 under
  // /dev/shm/jack-UID/.
  std::string uid = std::to_string(getuid());
  for (std::string pattern : {"/dev/shm/jack_*_" + uid + "_0", "/dev/shm/jack-" + uid}) {
    glob_t found{};
    bool any = glob(pattern.c_str(), 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    if (any) return true;
  }
  return false;
}

}  // namespace oriwen::linux_shell
