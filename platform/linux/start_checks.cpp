#include "platform/linux/start_checks.h"

// Qt before Xlib, whose macros (Bool, Status) Qt's headers refuse.
#include <QCoreApplication>
#include <QMetaObject>
// clang-format off
#include <X11/Xlib.h>
// clang-format on
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "input/background_key_hook.h"
#include "platform/linux/x11_frame_extents.h"

namespace oriwen::linux_shell {
namespace {

constexpr std::string_view kDeviceFailure = "设备初始化失败";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The X display Qt will open, or empty when Qt will not use X (another
// platform plugin named, or a Wayland session).
std::string XDisplayQtWillOpen(const std::vector<std::string>& toolkitArguments) {
  std::string display = Env("DISPLAY");
  std::string platform = Env("QT_QPA_PLATFORM");
  for (std::size_t i = 0; i + 1 < toolkitArguments.size(); ++i) {
    const std::string& a = toolkitArguments[i];
    if (a == "-platform" || a == "--platform") platform = toolkitArguments[i + 1];
    if (a == "-display") display = toolkitArguments[i + 1];
  }
  if (!platform.empty()) return platform.rfind("xcb", 0) == 0 ? display : "";
  if (!Env("WAYLAND_DISPLAY").empty()) return "";
  return display;
}

}  // namespace

int CheckBeforeStart(const Options& options) {
  std::string display = XDisplayQtWillOpen(options.toolkitArguments);
  if (!display.empty()) {
    // A server that is resetting itself, because its last client has just
    // left, refuses connections for a moment: a refusal is tried again for
    // up to a second before it is reported.
    Display* x = XOpenDisplay(display.c_str());
    for (int retry = 0; !x && retry < 20; ++retry) {
      usleep(50 * 1000);
      x = XOpenDisplay(display.c_str());
    }
    if (!x) {
      std::fprintf(stderr,
                   "oriwen: cannot open the X display %s: no X server answers there, or it "
                   "refuses this user (see DISPLAY and xauth)\n",
                   display.c_str());
      return 1;
    }
    // Left open: an X server whose last client goes away resets itself
    // (Xvfb, a bare Xorg), and Qt's own connection would then be refused.
    // The window manager is asked over it what frame a window will get.
    AskFrameExtentsOver(x);
  }
  return -1;
}

MessageAnswer MessagesWithDeviceReason::ShowMessageBox(WindowId owner, std::string_view text,
                                                       std::string_view title,
                                                       MessageButtons buttons, MessageIcon icon) {
  if (text == kBackgroundHookFailedText && backgroundFailure) {
    std::string why = backgroundFailure();
    if (!why.empty()) return messages_.ShowMessageBox(owner, why, title, buttons, icon);
  }
  std::string reason = text == kDeviceFailure ? midi_.error() : std::string();
  if (reason.empty()) return messages_.ShowMessageBox(owner, text, title, buttons, icon);
  std::string full = std::string(text) + "\n\n" + reason;
  return messages_.ShowMessageBox(owner, full, title, buttons, icon);
}

void EndWhenSynthFails(LinuxMidi& midi, MessageBoxPort& messages, std::function<WindowId()> owner) {
  midi.onLoadFailure = [&messages, owner](const std::string& reason) {
    std::string text = std::string(kDeviceFailure) + "\n\n" + reason;
    // To the user-interface thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&messages, owner, text] {
          messages.ShowMessageBox(owner(), text, "错误", MessageButtons::Ok,
                                  MessageIcon::Exclamation);
          std::fflush(nullptr);
          _exit(0);
        },
        Qt::QueuedConnection);
  };
}

}  // namespace oriwen::linux_shell
