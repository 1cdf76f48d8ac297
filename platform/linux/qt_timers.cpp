// Named timers on precise QTimers; each tick goes to the core.
#include "platform/linux/qt_timers.h"

#include <QTimer>

#include "platform/linux/qt_parts.h"

namespace oriwen::linux_shell {

QtTimers::QtTimers() = default;
QtTimers::~QtTimers() = default;

void QtTimers::SetTimerPeriod(WindowId window, std::string_view timer, int periodMs) {
  auto key = std::make_pair(window, std::string(timer));
  std::unique_ptr<QTimer>& t = timers_[key];
  if (!t) {
    t = std::make_unique<QTimer>();
    t->setTimerType(Qt::PreciseTimer);
    QObject::connect(t.get(), &QTimer::timeout, [this, key] {
      if (TickTiming& timing = Timing(); timing.on) {
        timing.pending = true;
        timing.timer = key.second;
        timing.start = std::chrono::steady_clock::now();
      }
      if (program_) OnTimerTick(*program_, key.first, key.second);
    });
  }
  if (periodMs > 0) {
    t->start(periodMs);
  } else {
    t->stop();  // never deleted here: the tick being handled may be its own
  }
}

int QtTimers::TimerPeriod(WindowId window, std::string_view timer) const {
  auto it = timers_.find(std::make_pair(window, std::string(timer)));
  if (it == timers_.end() || !it->second->isActive()) return 0;
  return it->second->interval();
}

}  // namespace oriwen::linux_shell
