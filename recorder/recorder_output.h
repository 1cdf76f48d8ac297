#pragma once
#include "platform/midi_port.h"
#include "platform/timer_port.h"
#include "recorder/recorder.h"

namespace oriwen {

// The recorder as one of the MIDI outputs: every message it hears is kept
// with the time of the program's clock.
class RecorderOutput : public MidiOutput {
 public:
  RecorderOutput(RecorderState& state, const TimerPort& clock) : state_(state), clock_(clock) {}
  void SendShortMessage(std::uint32_t message) override {
    RecordMessage(state_, {clock_.NowMs(), message});
  }

 private:
  RecorderState& state_;
  const TimerPort& clock_;
};

}  // namespace oriwen
