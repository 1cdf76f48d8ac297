#pragma once
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/events.h"
#include "platform/timer_port.h"

namespace oriwen::linux_shell {

// Named timers on precise QTimers; each tick goes to the core.
class QtTimers : public TimerPort {
 public:
  QtTimers();
  ~QtTimers() override;
  QtTimers(const QtTimers&) = delete;
  QtTimers& operator=(const QtTimers&) = delete;
  void Attach(Program& program) { program_ = &program; }
  void SetTimerPeriod(WindowId window, std::string_view timer, int periodMs) override;
  int TimerPeriod(WindowId window, std::string_view timer) const override;
  std::uint32_t NowMs() const override {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }

 private:
  Program* program_ = nullptr;
  std::map<std::pair<WindowId, std::string>, std::unique_ptr<QTimer>> timers_;
};

}  // namespace oriwen::linux_shell
