#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/machine.h"
#include "platform/midi_port.h"
#include "platform/take_store_port.h"

namespace oriwen::headless {

// The machine's MIDI ports for other programs (Machine::midiOutPorts); what
// the open one receives is recorded and reported.
class HeadlessMidiOut : public MidiOutPort {
 public:
  HeadlessMidiOut(Machine& machine, EffectSink& sink) : machine_(machine), sink_(sink) {}
  int OutputCount() override { return static_cast<int>(machine_.midiOutPorts.size()); }
  std::string OutputName(int index) override;
  int CurrentOutput() override { return current_; }
  bool OpenOutput(int index) override;
  void SendShortMessage(std::uint32_t message) override;
  // What each port received, by port.
  std::vector<std::vector<std::uint32_t>> received;

 private:
  Machine& machine_;
  EffectSink& sink_;
  int current_ = -1;
};

// Takes saved as real files in the program directory's Music/Oriwen电子琴.
class HeadlessTakes : public TakeStorePort {
 public:
  HeadlessTakes(Machine& machine, EffectSink& sink) : machine_(machine), sink_(sink) {}
  SavedTake SaveTake(std::span<const std::uint8_t> bytes) override;
  SavedTake SaveTakeAs(std::string_view file, std::span<const std::uint8_t> bytes) override;
  bool OpenTakeFolder() override;
  std::string Folder() const;

 private:
  Machine& machine_;
  EffectSink& sink_;
};

}  // namespace oriwen::headless
