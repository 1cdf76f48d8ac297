#include "platform/linux/font_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

#ifdef ORIWEN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace oriwen::linux_shell {

FontWarmUp::FontWarmUp() : thread_([this] { Run(); }) {}

void FontWarmUp::Run() {
#ifdef ORIWEN_HAVE_FONTCONFIG
  // Reads fontconfig's configuration and maps its caches once for the
  // process; Qt's own call later finds them done. Safe on any thread.
  FcInit();
#endif
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return applicationMade_ || finishing_; });
  if (finishing_ && !applicationMade_) return;
  lock.unlock();
  // Fills Qt's font database (every installed face, from fontconfig); the
  // main thread's first font waits on Qt's lock if it comes sooner.
  QFontDatabase::families();
}

void FontWarmUp::ApplicationMade() {
  {
    std::lock_guard lock(mutex_);
    applicationMade_ = true;
  }
  changed_.notify_one();
}

void FontWarmUp::Finish() {
  {
    std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  changed_.notify_one();
  if (thread_.joinable()) thread_.join();
}

}  // namespace oriwen::linux_shell
