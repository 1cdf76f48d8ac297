// The entry of oriwen-sound.so: the program's sound, made for the program
// through SoundParts.
#include "platform/linux/sound_parts.h"

#include "platform/linux/audio_output_table.h"
#include "platform/linux/linux_midi.h"
#include "platform/linux/rtmidi_out.h"

namespace oriwen::linux_shell {
namespace {

class ModuleSoundParts final : public SoundParts {
 public:
  std::string CheckAudioDriver(const Options& options) override {
    return CheckAudioDriverOption(options);
  }
  std::unique_ptr<SynthDevice> MakeSynth(const Options& options) override {
    return std::make_unique<LinuxMidi>(options);
  }
  std::unique_ptr<MidiOutPort> OpenMidiOut(const Options& options, std::string& error) override {
    return OpenMidiOutAsAsked(options, error);
  }
};

}  // namespace
}  // namespace oriwen::linux_shell

// The name is kSoundPartsEntry's.
extern "C" __attribute__((visibility("default"))) oriwen::linux_shell::SoundParts*
oriwen_sound_parts_1() {
  static oriwen::linux_shell::ModuleSoundParts parts;
  return &parts;
}
