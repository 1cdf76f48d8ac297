#include "platform/linux/x11_pointer.h"

#include <QGuiApplication>

// Xlib after Qt: its macros would break Qt's headers.
#include <X11/Xlib.h>

namespace oriwen::linux_shell {

bool LeftButtonDownOnX11() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return false;
  Window root = 0;
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  int x = 0;
  int y = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                     &mask)) {
    return false;
  }
  return (mask & Button1Mask) != 0;
}

}  // namespace oriwen::linux_shell
