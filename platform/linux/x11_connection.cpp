#include "platform/linux/x11_connection.h"

#include <QGuiApplication>

// Xlib after Qt: its macros would break Qt's headers.
#include <X11/Xlib.h>

namespace oriwen::linux_shell {

Display* OpenX11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11) return nullptr;  // not on X11 (offscreen, Wayland)
  // Qt's own Xlib connection names the server; without one (Qt may talk
  // through xcb alone) DISPLAY does.
  return XOpenDisplay(x11->display() ? DisplayString(x11->display()) : nullptr);
}

}  // namespace oriwen::linux_shell
