#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/midi_port.h"
#include "platform/win32/win32_api.h"

namespace oriwen::win32 {

// midiOut*; or, on a machine without MIDI output devices (Wine), the files
// that ORIWEN_MIDI_SINK names (separated by ';') stand in for devices 0, 1,
// ... under their file names, each writing every short message it gets as a
// line of hex bytes.
class Win32Midi : public MidiPort {
 public:
  Win32Midi();
  ~Win32Midi() override;
  int DeviceCount() override;
  std::string DeviceName(int deviceIndex) override;
  bool Open(int deviceIndex) override;
  void SendShortMessage(std::uint32_t message) override;

 private:
  bool SinksStandIn() const;
  std::vector<std::wstring> sinkPaths_;
  HANDLE sink_ = INVALID_HANDLE_VALUE;
  HMIDIOUT device_ = nullptr;
};

}  // namespace oriwen::win32
