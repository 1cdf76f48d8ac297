#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/timer_port.h"

namespace oriwen::headless {

// Timers on a virtual clock: advancing it runs the due ticks in time order.
class HeadlessTimers : public TimerPort {
 public:
  using TickHandler = std::function<void(WindowId, const std::string&)>;
  struct Running {
    WindowId window;
    std::string name;
    int period;
  };
  std::vector<Running> RunningTimers() const;
  void SetTimerPeriod(WindowId window, std::string_view timer, int periodMs) override;
  int TimerPeriod(WindowId window, std::string_view timer) const override;
  void Advance(std::int64_t ms, const TickHandler& onTick);
  std::int64_t Now() const { return now_; }
  std::uint32_t NowMs() const override { return static_cast<std::uint32_t>(now_); }

 private:
  struct Timer {
    int period = 0;
    std::int64_t due = 0;
  };
  std::map<std::pair<WindowId, std::string>, Timer> timers_;
  std::int64_t now_ = 0;
};

}  // namespace oriwen::headless
