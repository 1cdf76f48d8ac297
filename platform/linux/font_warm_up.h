#pragma once
// The fonts made ready on a thread of their own while the main thread opens
// the display: first fontconfig's set-up (its configuration files and font
// caches, the dearest part of the first text's cost), then, once the
// application object exists, Qt's list of the installed fonts. The first
// window's texts then find both ready instead of waiting for them.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace oriwen::linux_shell {

class FontWarmUp {
 public:
  // Starts the thread; fontconfig needs no application object.
  FontWarmUp();
  ~FontWarmUp() { Finish(); }
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // The application object exists: Qt's font list may now be read (Qt's
  // font database may be used from any thread).
  void ApplicationMade();
  // Waits for the thread: before the application object goes, and on any
  // way out before the application object was made.
  void Finish();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  bool applicationMade_ = false;
  bool finishing_ = false;
  std::thread thread_;
};

}  // namespace oriwen::linux_shell
