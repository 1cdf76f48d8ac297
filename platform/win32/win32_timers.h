#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/timer_port.h"
#include "platform/win32/win32_api.h"

namespace oriwen::win32 {

class Shell;

class Win32Timers : public TimerPort {
 public:
  explicit Win32Timers(Shell& shell) : shell_(shell) {}
  void SetTimerPeriod(WindowId window, std::string_view timer, int periodMs) override;
  int TimerPeriod(WindowId window, std::string_view timer) const override;
  std::uint32_t NowMs() const override {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }
  // WM_TIMER of a program window: the timer's name, or empty.
  std::string NameOf(WindowId window, UINT_PTR id) const;
  // The timers of a destroyed window stop with it.
  void Forget(WindowId window);

 private:
  struct Timer {
    UINT_PTR id = 0;
    int period = 0;
  };
  Shell& shell_;
  std::map<std::pair<WindowId, std::string>, Timer> timers_;
  UINT_PTR next_ = 1;
};

}  // namespace oriwen::win32
