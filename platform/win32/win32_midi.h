#pragma once
#include <cstdint>
#include <string>

#include "platform/midi_port.h"
#include "platform/win32/win32_api.h"

namespace oriwen::win32 {

// midiOut*, or, when ORIWEN_MIDI_SINK names a file, a sink in its place as
// device 0 that writes each short message as a line of hex bytes.
class Win32Midi : public MidiPort {
 public:
  Win32Midi();
  ~Win32Midi() override;
  int DeviceCount() override;
  std::string DeviceName(int deviceIndex) override;
  bool Open(int deviceIndex) override;
  void SendShortMessage(std::uint32_t message) override;

 private:
  std::wstring sinkPath_;
  HANDLE sink_ = INVALID_HANDLE_VALUE;
  HMIDIOUT device_ = nullptr;
};

}  // namespace oriwen::win32
