// MIDI output: midiOut*, or the file sinks that stand in for the devices of
// a machine that has none.
#include "platform/win32/win32_midi.h"

#include <vector>

#include "platform/common/midi_hex_line.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_text.h"

namespace oriwen::win32 {

namespace {

// The name a sink file stands in under: its file name without the folder
// and the extension.
std::string SinkName(const std::wstring& path) {
  std::size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  std::size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos && dot > 0) name.resize(dot);
  return WideToUtf8(name);
}

}  // namespace

Win32Midi::Win32Midi() {
  constexpr DWORD kRoom = 8192;
  std::wstring buffer(kRoom, L'\0');
  DWORD length = GetEnvironmentVariableW(L"ORIWEN_MIDI_SINK", buffer.data(), kRoom);
  if (length == 0 || length >= kRoom) return;
  buffer.resize(length);
  for (std::size_t start = 0; start <= buffer.size();) {
    std::size_t end = buffer.find(L';', start);
    if (end == std::wstring::npos) end = buffer.size();
    if (end > start) sinkPaths_.push_back(buffer.substr(start, end - start));
    start = end + 1;
  }
}

Win32Midi::~Win32Midi() {
  Settle();
  if (sink_ != INVALID_HANDLE_VALUE) CloseHandle(sink_);
  if (device_) midiOutClose(device_);
}

bool Win32Midi::SinksStandIn() const { return !sinkPaths_.empty() && midiOutGetNumDevs() < 1; }

void Win32Midi::OpenAhead(int deviceIndex) {
  Settle();
  ahead_ = std::thread(
      [this, deviceIndex] { openedAhead_ = OpenNow(deviceIndex) ? deviceIndex : -1; });
}

int Win32Midi::Settle() {
  if (!ahead_.joinable()) return -1;
  ahead_.join();
  int opened = openedAhead_;
  openedAhead_ = -1;
  return opened;
}

int Win32Midi::DeviceCount() {
  Settle();
  if (SinksStandIn()) return static_cast<int>(sinkPaths_.size());
  return static_cast<int>(midiOutGetNumDevs());
}

std::string Win32Midi::DeviceName(int deviceIndex) {
  Settle();
  if (deviceIndex < 0) return {};
  if (SinksStandIn()) {
    auto i = static_cast<std::size_t>(deviceIndex);
    return i < sinkPaths_.size() ? SinkName(sinkPaths_[i]) : "";
  }
  MIDIOUTCAPSW caps{};
  if (midiOutGetDevCapsW(static_cast<UINT_PTR>(deviceIndex), &caps, sizeof caps) ==
      MMSYSERR_NOERROR) {
    return WideToUtf8(caps.szPname);
  }
  return {};
}

bool Win32Midi::Open(int deviceIndex) {
  int openedAhead = Settle();
  if (deviceIndex >= 0 && deviceIndex == openedAhead) return true;
  return OpenNow(deviceIndex);
}

bool Win32Midi::OpenNow(int deviceIndex) {
  if (deviceIndex < 0) return false;
  if (device_) midiOutClose(device_);
  device_ = nullptr;
  if (sink_ != INVALID_HANDLE_VALUE) CloseHandle(sink_);
  sink_ = INVALID_HANDLE_VALUE;
  if (SinksStandIn()) {
    auto i = static_cast<std::size_t>(deviceIndex);
    if (i >= sinkPaths_.size()) return false;
    // Appended to, so that a restarted program adds to what came before.
    sink_ = CreateFileW(sinkPaths_[i].c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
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
  Settle();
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
