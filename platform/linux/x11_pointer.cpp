#include "platform/linux/x11_pointer.h"

#include <QGuiApplication>

#include "platform/linux/x11_connection.h"

// Xlib after Qt: its macros would break Qt's headers.
#include <X11/Xlib.h>

namespace oriwen::linux_shell {

namespace {

// Qt's own Xlib connection where it has one, else one of our own (Qt may
// talk to the server through xcb alone), opened on first use.
Display* PointerDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 && x11->display()) return x11->display();
  if (!x11) return nullptr;  // not on X11 (offscreen, Wayland)
  static Display* own = OpenX11Connection();
  return own;
}

}  // namespace

bool LeftButtonDownOnX11() {
  Display* display = PointerDisplay();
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
