#pragma once
#include <QObject>
#include <memory>

class QSocketNotifier;

namespace oriwen {
struct Program;
}

namespace oriwen::linux_shell {

class QtWindows;

// The program's place in the desktop session: the window icon, whether
// one of its windows is active (told to the program as its activation),
// and the signals that end a session (SIGTERM at log-out, SIGINT from a
// terminal, SIGHUP when the terminal goes), which close the main window as
// its close button does, so that the settings are saved and the sound
// file is finished.
class DesktopSession : public QObject {
 public:
  DesktopSession(QtWindows& windows, Program& program);
  ~DesktopSession() override;
  // Start-up is over (the message loop is about to run): a signal that came
  // during it closes the main window now.
  void Started();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

 private:
  void OnSignal();
  void Close();

  QtWindows& windows_;
  Program& program_;
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  bool started_ = false;
  bool closeWanted_ = false;
};

}  // namespace oriwen::linux_shell
