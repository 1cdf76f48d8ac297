#include "platform/linux/x11_frame_extents.h"

#include <poll.h>

#include <QGuiApplication>
#include <chrono>

// Xlib after Qt: its macros would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/linux/x11_connection.h"

namespace oriwen::linux_shell {

namespace {

Display* handedOver = nullptr;

// A connection of our own: the answer comes as an event, and selecting
// events on Qt's connection would replace the ones Qt selected.
Display* OwnDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11) return nullptr;  // not on X11 (offscreen, Wayland)
  if (handedOver) return handedOver;
  static Display* own = OpenX11Connection();
  return own;
}

// Waits until the server has carried out what Qt asked of it (the
// window's size limits, on which the frame depends): the window manager
// must read them before it hears the question.
void WaitForQt() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (c) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Whether the window manager lists the atom in _NET_SUPPORTED (none runs:
// no list).
bool Supported(Display* display, Atom supported, Atom wanted) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                         &type, &format, &count, &after, &data) != Success ||
      !data) {
    return false;
  }
  bool found = false;
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count && format == 32; ++i) found = found || atoms[i] == wanted;
  XFree(data);
  return found;
}

std::optional<FrameExtents> ReadExtents(Display* display, Window window, Atom extents) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) != Success ||
      !data) {
    return std::nullopt;
  }
  std::optional<FrameExtents> result;
  if (format == 32 && count == 4) {
    const auto* v = reinterpret_cast<const long*>(data);
    result = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                          static_cast<int>(v[3])};
  }
  XFree(data);
  return result;
}

}  // namespace

void AskFrameExtentsOver(_XDisplay* display) { handedOver = display; }

std::optional<FrameExtents> RequestFrameExtents(unsigned long window, int waitMs) {
  Display* display = OwnDisplay();
  if (!display || window == 0) return std::nullopt;
  // The atoms in one round trip (Xlib keeps them for the next question).
  char* names[] = {const_cast<char*>("_NET_REQUEST_FRAME_EXTENTS"),
                   const_cast<char*>("_NET_FRAME_EXTENTS"), const_cast<char*>("_NET_SUPPORTED")};
  Atom atoms[3] = {};
  if (!XInternAtoms(display, names, 3, False, atoms)) return std::nullopt;
  const Atom request = atoms[0];
  const Atom extents = atoms[1];
  if (!Supported(display, atoms[2], request)) return std::nullopt;
  WaitForQt();

  // A stale answer (from before the window's hints changed) is not taken.
  XSelectInput(display, window, PropertyChangeMask);
  XDeleteProperty(display, window, extents);
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.message_type = request;
  message.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &message);
  XFlush(display);

  std::optional<FrameExtents> result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (!result) {
    XEvent event;
    while (!result && XCheckTypedWindowEvent(display, window, PropertyNotify, &event)) {
      if (event.xproperty.atom == extents && event.xproperty.state == PropertyNewValue) {
        result = ReadExtents(display, window, extents);
      }
    }
    if (result) break;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
  XSelectInput(display, window, NoEventMask);
  XFlush(display);
  return result;
}

}  // namespace oriwen::linux_shell
