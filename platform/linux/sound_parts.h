#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/linux/options.h"
#include "platform/midi_port.h"

namespace oriwen::linux_shell {

// The program's sound lives in a module of its own, oriwen-sound.so
// (FluidSynth, PipeWire, Pulse, RtMidi and the forty libraries they bring),
// loaded on a thread while Qt starts, so that none of it is on the way to
// the first window. These are the only things the program asks of it.

// MIDI device 0: the embedded synthesizer, loaded on a thread of its own
// once opened (LinuxMidi), or the diagnostic sink.
class SynthDevice : public MidiPort {
 public:
  // A WAV from memory over the synthesizer's sound; nothing while the
  // synthesizer loads, or with the sink.
  virtual void PlayWav(std::span<const std::uint8_t> wav) = 0;
  // Why the last Open, or the loading after it, failed.
  virtual std::string error() const = 0;

  // Set before Open. Called on the loading thread, with the reason, when the
  // synthesizer or its audio output cannot be had after Open has said yes.
  std::function<void(const std::string& reason)> onLoadFailure;
  // The audio output went away (false, with the reason) or came back (true),
  // told on the output's thread; the output reconnects by itself.
  std::function<void(bool available, const std::string& why)> onOutputAvailability;
};

class SoundParts {
 public:
  virtual ~SoundParts() = default;
  // Why --audio-driver cannot be used ("--audio-driver NAME is not known;
  // this program has ..."); empty when it can or none is named.
  virtual std::string CheckAudioDriver(const Options& options) = 0;
  virtual std::unique_ptr<SynthDevice> MakeSynth(const Options& options) = 0;
  // The MIDI ports for other programs, with the one the options ask for
  // open (by default an ALSA sequencer port where there is a sequencer).
  // Null, with the reason in error, when the one asked for cannot be had.
  virtual std::unique_ptr<MidiOutPort> OpenMidiOut(const Options& options, std::string& error) = 0;
};

// The module's file name, and the one function it exports: it gives the
// module's SoundParts, which lives as long as the process. The number
// changes whenever the classes above do, so that a program never takes a
// module built from other sources for its own.
inline constexpr const char* kSoundModuleFile = "oriwen-sound.so";
inline constexpr const char* kSoundPartsEntry = "oriwen_sound_parts_1";
using SoundPartsEntry = SoundParts* (*)();

}  // namespace oriwen::linux_shell
