// Moving the main window on X11: the window manager's drags followed and
// handed to the program's snapping as the frame messages Windows sends, the
// title-bar drag the program starts, and frame presses.
#include <QTimer>
#include <QWindow>

#include "platform/linux/qt_parts.h"
#include "platform/linux/x11_pointer.h"

namespace oriwen::linux_shell {

void QtWindows::SetSnappingProcedure(WindowId window, bool installed) {
  if (window != MainWindow()) return;
  snapping_ = installed;
  if (!installed) {
    dragging_ = false;
    if (dragPoll_) dragPoll_->stop();
  }
}

// The window manager moves and sizes the frame itself and tells the
// program only where the frame went: some (Openbox) once the drag is over,
// others (Mutter, KWin, Xfwm4) also along the way. The program cannot
// change the place while the manager holds the pointer (the manager puts
// the frame back under the pointer at the next motion). So the drag is
// watched until the left button comes up and then goes to the program as
// Windows would have delivered it: the press on the caption (or on the
// borders that moved) and one moving (or sizing) message with the frame
// where it was dropped.
void QtWindows::FrameChanged(WindowId window) {
  if (!snapping_ || !program_ || window != MainWindow() || dragging_) return;
  ShellWindow* w = Widget(window);
  if (LeftButtonDownOnX11()) {
    dragging_ = true;
    if (!dragPoll_) {
      dragPoll_ = std::make_unique<QTimer>();
      dragPoll_->setInterval(15);
      QObject::connect(dragPoll_.get(), &QTimer::timeout, [this] {
        if (!LeftButtonDownOnX11()) DragEnded();
      });
    }
    dragPoll_->start();
    return;
  }
  // Reported after the drop: a change the program did not ask for.
  QRect client = w->geometry();
  if (restingKnown_ && w->isVisible() && client != restingClient_ && client != programClient_) {
    DragEnded();
    return;
  }
  restingClient_ = client;
  restingKnown_ = true;
}

void QtWindows::DragEnded() {
  if (dragPoll_) dragPoll_->stop();
  dragging_ = false;
  WindowId window = MainWindow();
  if (!snapping_ || !program_ || window == kNoWindow) return;
  using Kind = MainWindowMessageKind;
  // Compared by the client area: the frame's thickness may have become
  // known only since the last look.
  QRect before = restingClient_;
  QRect after = Widget(window)->geometry();
  restingClient_ = after;
  Rect dropped = OuterRect(window);
  MainWindowMessage message{Kind::Moving, 0, dropped};
  int press = kHitCaption;
  if (after.size() != before.size()) {
    // Sized: the press was on the borders that moved.
    bool left = after.left() != before.left();
    bool right = after.right() != before.right();
    bool top = after.top() != before.top();
    bool bottom = after.bottom() != before.bottom();
    press = top      ? (left    ? kHitTopLeft
                        : right ? kHitTopRight
                                : kHitTop)
            : bottom ? (left    ? kHitBottomLeft
                        : right ? kHitBottomRight
                                : kHitBottom)
            : left   ? kHitLeft
                     : kHitRight;
    message.kind = Kind::Sizing;
  }
  FilterVerdict pressed = OnMainWindowMessage(*program_, {Kind::NonClientButtonDown, press});
  if (pressed.consumed || MainWindow() != window) return;
  FilterVerdict verdict = OnMainWindowMessage(*program_, message);
  if (!verdict.consumed && verdict.rect && *verdict.rect != dropped && MainWindow() == window) {
    SetOuterRect(window, *verdict.rect);
  }
}

void QtWindows::BeginWindowDrag(WindowId window) {
  // The window manager moves the window; without one nothing happens.
  if (ShellWindow* widget = Widget(window); widget && widget->windowHandle()) {
    widget->windowHandle()->startSystemMove();
  }
}

void QtWindows::SendNonClientButtonDown(WindowId window, int hitTest) {
  constexpr int kHitCaption = 2;
  if (!program_) return;
  if (window == MainWindow()) {
    // X11 frames belong to the window manager: the main window's procedure
    // chain is the core's filter alone.
    if (hooks_.Installed(HookKind::MainWindowFilter)) {
      OnMainWindowMessage(*program_, {MainWindowMessageKind::NonClientButtonDown, hitTest});
    }
    return;
  }
  // A press on the caption: the window manager moves the window with the
  // mouse (where there is none, nothing happens).
  ShellWindow* w = Widget(window);
  if (hitTest == kHitCaption && w && w->windowHandle()) w->windowHandle()->startSystemMove();
}

}  // namespace oriwen::linux_shell
