#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/audio_output.h"
#include "platform/linux/audio_output_table.h"
#include "platform/linux/options.h"
#include "platform/linux/wav_mixer.h"

namespace oriwen::linux_shell {

// The General MIDI synthesizer of MIDI device 0: a FluidSynth synthesizer
// with 16 channels and a soundfont, playing through an audio output.
//
// While nothing is heard (the output stays below one step of 16-bit sound)
// for idlePauseMs, the output is paused so that the
// program costs nothing at rest; the next note-on brings it back before the
// note is played.
class EmbeddedSynth : private AudioRenderer {
 public:
  explicit EmbeddedSynth(Options options);
  ~EmbeddedSynth() override;
  EmbeddedSynth(const EmbeddedSynth&) = delete;
  EmbeddedSynth& operator=(const EmbeddedSynth&) = delete;

  // What can be known without loading anything: the soundfont is there and
  // is a soundfont, the audio driver exists. False with the reason in error().
  bool CheckBeforeLoading();
  // The synthesizer with its soundfont loaded; false, with the reason in
  // error(), when either cannot be had.
  bool OpenSynth();
  // The audio output; false when none can be opened.
  bool StartAudio();
  // One MIDI short message (status in bits 0..7, data in 8..15 and 16..23).
  void Send(std::uint32_t message);
  // A PCM WAV from memory, mixed into the output over whatever plays; it
  // returns at once. Nothing is played before the audio output is open.
  void PlayWav(std::span<const std::uint8_t> wav);

  fluid_synth_t* synth() const { return synth_; }
  const std::string& driverName() const { return driverName_; }
  const std::string& error() const { return error_; }
  bool paused() const { return paused_; }

  int idlePauseMs = 3000;
  // The audio output went away (false, with the reason) or came back (true),
  // told on the output's thread; the output reconnects by itself.
  std::function<void(bool available, const std::string& why)> onOutputAvailability;

 private:
  void Render(int frames, float* left, float* right, int step) override;
  bool OpenOutput(const std::string& name);
  void Apply(std::uint32_t message);
  // Prints the delay the renderer measured, if any (ORIWEN_AUDIO_TIMING).
  void ReportRenderDelay();
  void PauseWhenIdle();
  // Brings a paused output back (outputMutex_ held); START is when the
  // sound was asked for.
  void WakeOutput(long long start);

  Options options_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  std::unique_ptr<AudioOutput> output_;
  std::string driverName_;
  std::string error_;
  bool timing_ = false;  // ORIWEN_AUDIO_TIMING: print note-to-render delays

  // Pausing and resuming: outputMutex_ serialises them; the renderer counts
  // silent frames and raises idle_, which wakes idleThread_.
  std::mutex outputMutex_;
  bool paused_ = false;
  bool stopping_ = false;
  std::atomic<bool> idle_{false};
  std::atomic<long long> silentFrames_{0};
  std::atomic<long long> noteOnAt_{0};  // ns of the last note-on not yet rendered
  std::atomic<bool> noteResumed_{false};
  // The last note-on's delay to its first rendered period in us, times 2,
  // plus 1 when the output was resumed for it; -1 when printed already.
  std::atomic<long long> renderDelayUs_{-1};
  std::thread idleThread_;
  WavMixer sounds_;
};

// The options' problems that can be found before start-up: files that cannot
// be written, options that do not go together, an unknown audio driver.
std::string CheckSoundOptions(const Options& options);

}  // namespace oriwen::linux_shell
