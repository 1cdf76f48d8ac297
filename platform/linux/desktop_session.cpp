#include "platform/linux/desktop_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "app/events.h"
#include "platform/linux/program_icon.h"
#include "platform/linux/qt_platform.h"

namespace oriwen::linux_shell {
namespace {

constexpr int kSessionSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe the signal handler reports on.
volatile std::sig_atomic_t signalPipe = -1;

extern "C" void OnSessionSignal(int number) {
  int saved = errno;
  unsigned char byte = static_cast<unsigned char>(number);
  // A full pipe already holds a report: nothing is lost.
  [[maybe_unused]] ssize_t written = write(signalPipe, &byte, 1);
  errno = saved;
}

// The program while its session runs, for the save at an exit that no
// window sees coming.
Program* sessionProgram = nullptr;

// Qt and Xlib end the process with exit() when the X server goes away: the
// settings are saved on the way out.
extern "C" void SaveAtExit() {
  if (Program* program = sessionProgram) {
    sessionProgram = nullptr;
    OnWindowSystemLost(*program);
  }
}

void SetHandler(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}

}  // namespace

DesktopSession::DesktopSession(QtWindows& windows, Program& program)
    : windows_(windows), program_(program) {
  QApplication::setWindowIcon(ProgramWindowIcon());
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this,
                   [this](Qt::ApplicationState state) {
                     OnForegroundChanged(program_, state == Qt::ApplicationActive);
                   });
  static bool registered = std::atexit(SaveAtExit) == 0;
  if (registered) sessionProgram = &program_;
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  signalPipe = pipe_[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { OnSignal(); });
  for (int number : kSessionSignals) SetHandler(number, OnSessionSignal);
}

DesktopSession::~DesktopSession() {
  sessionProgram = nullptr;
  for (int number : kSessionSignals) SetHandler(number, SIG_DFL);
  signalPipe = -1;
  notifier_.reset();
  for (int fd : pipe_) {
    if (fd >= 0) close(fd);
  }
}

void DesktopSession::Started() {
  started_ = true;
  if (closeWanted_) Close();
}

void DesktopSession::OnSignal() {
  unsigned char bytes[16];
  while (read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
  // A second signal ends the program at once, should the close hang.
  for (int number : kSessionSignals) SetHandler(number, SIG_DFL);
  closeWanted_ = true;
  Close();
}

void DesktopSession::Close() {
  // A message box waits for no one when the session ends: it is answered
  // as its close button would, and the main window closes once the box's
  // own loop has returned (the box belongs to that window).
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->close();
  if (!started_) return;  // start-up finishes first, or ends the program itself
  if (QThread::currentThread()->loopLevel() > 1) {
    QTimer::singleShot(20, this, [this] { Close(); });
    return;
  }
  WindowId main = windows_.MainWindow();
  if (main != kNoWindow) windows_.DeliverWindowEvent(main, WindowEventKind::CloseRequested);
}

}  // namespace oriwen::linux_shell
