// The Windows side of one program: its ports, its message loop, and the
// UTF-8 and UTF-16 conversions at the edge.
#include "platform/win32/win32_shell.h"

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_text.h"

namespace oriwen::win32 {

std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  int size = static_cast<int>(wide.size());
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), length, nullptr, nullptr);
  return out;
}

std::wstring Utf8ToWide(std::string_view utf8) {
  if (utf8.empty()) return {};
  int size = static_cast<int>(utf8.size());
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
  return out;
}

Shell* Shell::current_ = nullptr;

Shell::Shell() : windows(*this), timers(*this), messages(*this), hooks(*this), glass(*this) {
  current_ = this;
}

Shell::~Shell() {
  if (current_ == this) current_ = nullptr;
}

Ports Shell::ports() {
  return Ports{windows, timers, midi,   store, process, messages,
               hooks,   glass,  glyphs, sound, midiOut, takes};
}

void Shell::MainWindowMade() {
  // MIDI device 0 is the next thing the start-up needs once the window and
  // its controls are made. Loading the system's MIDI drivers takes about as
  // long as making them, so it is opened meanwhile; the start-up still waits
  // for it (and ends on its failure) before the window is shown. Not sooner:
  // the drivers need the window system, and opened before the first window
  // they would hold up its making.
  midi.OpenAhead(0);
}

int Shell::RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace oriwen::win32
