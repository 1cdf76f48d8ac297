// MIDI device 0 of the Linux program: the embedded synthesizer, loaded on a
// thread of its own once the window is shown, or the diagnostic sink.
#include "platform/linux/linux_midi.h"

#include <malloc.h>

#include "platform/common/midi_hex_line.h"

namespace oriwen::linux_shell {

LinuxMidi::~LinuxMidi() {
  if (loader_.joinable()) loader_.join();
  if (sink_) std::fclose(sink_);
}

bool LinuxMidi::Open(int deviceIndex) {
  if (deviceIndex != 0) return false;
  if (open_) return true;
  if (options_.noSynth) {  // the notes go only to the other outputs
    open_ = true;
    return true;
  }
  if (!options_.midiSink.empty()) {
    sink_ = std::fopen(options_.midiSink.c_str(), "w");
    if (!sink_) {
      std::lock_guard lock(mutex_);
      error_ = "MIDI sink " + options_.midiSink + " cannot be written";
      std::fprintf(stderr, "oriwen: MIDI device 0: %s\n", error_.c_str());
    }
    open_ = sink_ != nullptr;
    return open_;
  }
  if (!synth_.CheckBeforeLoading()) {
    std::lock_guard lock(mutex_);
    error_ = synth_.error();
    std::fprintf(stderr, "oriwen: MIDI device 0: %s\n", error_.c_str());
    return false;
  }
  open_ = true;
  loadWanted_ = true;
  return true;
}

void LinuxMidi::StartLoading() {
  if (!loadWanted_) return;
  loadWanted_ = false;
  loader_ = std::thread([this] { Load(); });
}

void LinuxMidi::Load() {
  bool ok = synth_.OpenSynth() && synth_.StartAudio();
  std::string reason;
  {
    std::lock_guard lock(mutex_);
    if (ok) {
      for (std::uint32_t message : pending_) synth_.Send(message);
      ready_.store(true);
    } else {
      failed_ = true;
      reason = error_ = synth_.error();
    }
    pending_.clear();
  }
  // Loading leaves freed memory in this thread's malloc arena; give it back.
  malloc_trim(0);
  if (ok) return;
  std::fprintf(stderr, "oriwen: MIDI device 0: %s\n", reason.c_str());
  if (onLoadFailure) onLoadFailure(reason);
}

bool LinuxMidi::WaitUntilLoaded() {
  StartLoading();
  if (loader_.joinable()) loader_.join();
  if (sink_) return true;
  std::lock_guard lock(mutex_);
  return open_ && !failed_;
}

std::string LinuxMidi::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void LinuxMidi::SendShortMessage(std::uint32_t message) {
  if (!open_ || options_.noSynth) return;
  if (sink_) {
    std::fprintf(sink_, "%s\n", oriwen::MidiHexLine(message).c_str());
    std::fflush(sink_);
    return;
  }
  if (!ready_.load()) {
    std::lock_guard lock(mutex_);
    if (!ready_.load()) {
      if (!failed_) pending_.push_back(message);
      return;
    }
  }
  synth_.Send(message);
}

void LinuxMidi::PlayWav(std::span<const std::uint8_t> wav) {
  // A click is of the moment: one asked for while the synthesizer loads is
  // not kept for later.
  if (open_ && !sink_ && !options_.noSynth && ready_.load()) synth_.PlayWav(wav);
}

}  // namespace oriwen::linux_shell
