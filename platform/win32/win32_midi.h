#pragma once
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/midi_port.h"
#include "platform/win32/win32_api.h"

namespace oriwen::win32 {

// midiOut*; or, on a machine without MIDI output devices (Wine), the files
// that ORIWEN_MIDI_SINK names (separated by ';') stand in for devices 0, 1,
// ... under their file names, each writing every short message it gets as a
// line of hex bytes.
//
// The first midiOut call loads the system's MIDI drivers, which takes longer
// than making the main window. OpenAhead opens a device on a thread of its
// own meanwhile; every other call first waits for that thread, and Open of
// the same device then takes its result (a failed try is made again there,
// so that a failure is the same as without it).
class Win32Midi : public MidiPort {
 public:
  Win32Midi();
  ~Win32Midi() override;
  Win32Midi(const Win32Midi&) = delete;
  Win32Midi& operator=(const Win32Midi&) = delete;
  void OpenAhead(int deviceIndex);
  int DeviceCount() override;
  std::string DeviceName(int deviceIndex) override;
  bool Open(int deviceIndex) override;
  void SendShortMessage(std::uint32_t message) override;

 private:
  // Waits for the opening ahead; the device it opened, or -1.
  int Settle();
  bool OpenNow(int deviceIndex);
  bool SinksStandIn() const;
  std::thread ahead_;
  int openedAhead_ = -1;  // written by the thread, read after it is joined
  std::vector<std::wstring> sinkPaths_;
  HANDLE sink_ = INVALID_HANDLE_VALUE;
  HMIDIOUT device_ = nullptr;
};

}  // namespace oriwen::win32
