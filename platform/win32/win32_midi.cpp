// MIDI output: midiOut*, or the file sink that stands in for device 0.
#include "platform/win32/win32_midi.h"

#include "platform/common/midi_hex_line.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_text.h"

namespace oriwen::win32 {

Win32Midi::Win32Midi() {
  wchar_t buffer[MAX_PATH * 2];
  DWORD length = GetEnvironmentVariableW(L"ORIWEN_MIDI_SINK", buffer, MAX_PATH * 2);
  if (length > 0 && length < MAX_PATH * 2) sinkPath_.assign(buffer, length);
}

Win32Midi::~Win32Midi() {
  if (sink_ != INVALID_HANDLE_VALUE) CloseHandle(sink_);
  if (device_) midiOutClose(device_);
}

int Win32Midi::DeviceCount() {
  int devices = static_cast<int>(midiOutGetNumDevs());
  // The sink takes the place of device 0.
  if (!sinkPath_.empty() && devices < 1) return 1;
  return devices;
}

std::string Win32Midi::DeviceName(int deviceIndex) {
  if (deviceIndex < 0) return {};
  MIDIOUTCAPSW caps{};
  if (midiOutGetDevCapsW(static_cast<UINT_PTR>(deviceIndex), &caps, sizeof caps) ==
      MMSYSERR_NOERROR) {
    return WideToUtf8(caps.szPname);
  }
  // The sink standing in for a device 0 the system does not have.
  return deviceIndex == 0 && !sinkPath_.empty() ? "ORIWEN_MIDI_SINK" : "";
}

bool Win32Midi::Open(int deviceIndex) {
  if (deviceIndex < 0) return false;
  if (device_) midiOutClose(device_);
  device_ = nullptr;
  if (sink_ != INVALID_HANDLE_VALUE) CloseHandle(sink_);
  sink_ = INVALID_HANDLE_VALUE;
  if (deviceIndex == 0 && !sinkPath_.empty()) {
    // Appended to, so that a restarted program adds to what came before.
    sink_ = CreateFileW(sinkPath_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return sink_ != INVALID_HANDLE_VALUE;
  }
  HMIDIOUT device = nullptr;
  if (midiOutOpen(&device, static_cast<UINT>(deviceIndex), 0, 0, CALLBACK_NULL) !=
      MMSYSERR_NOERROR) {
    return false;
  }
  device_ = device;
  return true;
}

void Win32Midi::SendShortMessage(std::uint32_t message) {
  if (sink_ != INVALID_HANDLE_VALUE) {
    std::string line = MidiHexLine(message) + "\r\n";
    DWORD written = 0;
    // Unbuffered: each line is in the file when the call returns.
    WriteFile(sink_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    return;
  }
  if (device_) midiOutShortMsg(device_, message);
}

}  // namespace oriwen::win32
