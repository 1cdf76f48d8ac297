#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/embedded_synth.h"
#include "platform/linux/options.h"
#include "platform/midi_port.h"

namespace oriwen::linux_shell {

// The machine's MIDI outputs: device 0 is the embedded synthesizer, or,
// with --midi-sink, a file that receives every message as a line of hex
// bytes ("90 3C 7F", "C1 00").
//
// Open checks what it can at once; StartLoading then loads the soundfont
// and opens the audio output on a thread of its own. The program starts the
// loading once its window is shown, so that the load does not take the
// processor from the window's making; messages sent meanwhile are kept and
// played, in order, once the synthesizer is there.
class LinuxMidi : public MidiPort {
 public:
  explicit LinuxMidi(Options options) : options_(options), synth_(std::move(options)) {}
  ~LinuxMidi() override;
  LinuxMidi(const LinuxMidi&) = delete;
  LinuxMidi& operator=(const LinuxMidi&) = delete;

  int DeviceCount() override { return 1; }
  bool Open(int deviceIndex) override;
  void SendShortMessage(std::uint32_t message) override;
  // A WAV from memory over the synthesizer's sound (see EmbeddedSynth);
  // nothing while the synthesizer loads, or with the sink.
  void PlayWav(std::span<const std::uint8_t> wav);

  // Starts loading the synthesizer an Open has said yes to (once; nothing
  // with the sink or without a synthesizer).
  void StartLoading();
  // Waits until the synthesizer has loaded, starting the loading if it has
  // not started; false when it failed.
  bool WaitUntilLoaded();
  // Called on the loading thread, with the reason, when the synthesizer or
  // its audio output cannot be had after Open has said yes.
  std::function<void(const std::string& reason)> onLoadFailure;

  // Why the last Open, or the loading after it, failed.
  std::string error() const;
  EmbeddedSynth& synth() { return synth_; }

 private:
  void Load();

  Options options_;
  EmbeddedSynth synth_;
  std::FILE* sink_ = nullptr;
  bool open_ = false;
  bool loadWanted_ = false;  // Open said yes to the synthesizer

  std::thread loader_;
  mutable std::mutex mutex_;  // guards pending_, failed_ and error_
  std::vector<std::uint32_t> pending_;
  std::atomic<bool> ready_{false};
  bool failed_ = false;
  std::string error_;
};

}  // namespace oriwen::linux_shell
