#pragma once
#include "platform/midi_port.h"

namespace oriwen {

// A machine without MIDI ports for other programs.
class NoMidiOutPort : public MidiOutPort {
 public:
  int OutputCount() override { return 0; }
  std::string OutputName(int) override { return {}; }
  int CurrentOutput() override { return -1; }
  bool OpenOutput(int index) override { return index == -1; }
  void SendShortMessage(std::uint32_t) override {}
};

}  // namespace oriwen
