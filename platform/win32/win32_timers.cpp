// Named timers on SetTimer: each window's timers by name, stopped with it.
#include "platform/win32/win32_timers.h"

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_shell.h"

namespace oriwen::win32 {

void Win32Timers::SetTimerPeriod(WindowId window, std::string_view timer, int periodMs) {
  Timer& t = timers_[{window, std::string(timer)}];
  if (t.id == 0) t.id = next_++;
  HWND hwnd = shell_.windows.Handle(window);
  if (periodMs > 0) {
    // Setting a running timer again starts its period anew.
    if (hwnd) ::SetTimer(hwnd, t.id, static_cast<UINT>(periodMs), nullptr);
  } else if (t.period > 0 && hwnd) {
    ::KillTimer(hwnd, t.id);
  }
  t.period = periodMs;
}

int Win32Timers::TimerPeriod(WindowId window, std::string_view timer) const {
  auto it = timers_.find({window, std::string(timer)});
  return it == timers_.end() ? 0 : it->second.period;
}

std::string Win32Timers::NameOf(WindowId window, UINT_PTR id) const {
  for (const auto& [key, t] : timers_) {
    if (key.first == window && t.id == id && t.period > 0) return key.second;
  }
  return {};
}

void Win32Timers::Forget(WindowId window) {
  std::erase_if(timers_, [window](const auto& entry) { return entry.first.first == window; });
}

}  // namespace oriwen::win32
