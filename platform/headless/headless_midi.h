#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/machine.h"
#include "platform/midi_port.h"

namespace oriwen::headless {

class HeadlessMidi : public MidiPort {
 public:
  HeadlessMidi(Machine& machine, EffectSink& sink) : machine_(machine), sink_(sink) {}
  int DeviceCount() override { return machine_.midiDevices; }
  std::string DeviceName(int index) override {
    auto i = static_cast<std::size_t>(index);
    return index >= 0 && i < machine_.midiDeviceNames.size() ? machine_.midiDeviceNames[i] : "";
  }
  bool Open(int deviceIndex) override;
  void SendShortMessage(std::uint32_t message) override;
  std::vector<std::uint32_t> sent;

 private:
  Machine& machine_;
  EffectSink& sink_;
};

}  // namespace oriwen::headless
