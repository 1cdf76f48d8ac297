// Events of the program's windows turned into calls of the core's event
// API: a top-level window's close button, showing, hiding and resizing,
// and mouse buttons on its widgets (through the thread mouse hook first).
#include <QCloseEvent>
#include <QMouseEvent>
#include <QTimer>

#include "platform/linux/qt_parts.h"

namespace oriwen::linux_shell {

// Windows

// As the Windows program's windows: a caption with the system menu, the
// minimise and the close button, no maximise button.
ShellWindow::ShellWindow(QtWindows& windows, WindowId id, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint),
      windows_(windows),
      id_(id),
      settle_(new QTimer(this)) {
  settle_->setSingleShot(true);
  settle_->setInterval(500);
  QObject::connect(settle_, &QTimer::timeout, [this] {
    expected_ = QSize();
    ReportSizeIfChanged();
  });
}

void ShellWindow::ExpectSize(QSize size) {
  expected_ = size;
  settle_->start();
}

void ShellWindow::ReportSizeIfChanged() {
  if (detached_ || ProgramSize() == reported_) return;
  reported_ = ProgramSize();
  windows_.DeliverWindowEvent(id_, WindowEventKind::SizeChanged);
}

void ShellWindow::closeEvent(QCloseEvent* event) {
  // The core decides; it destroys the window through the port.
  event->ignore();
  if (!detached_) windows_.DeliverWindowEvent(id_, WindowEventKind::CloseRequested);
}

void ShellWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!detached_ && !event->spontaneous()) {
    windows_.DeliverWindowEvent(id_, WindowEventKind::Shown);
  }
}

void ShellWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!detached_ && !event->spontaneous()) {
    windows_.DeliverWindowEvent(id_, WindowEventKind::Hidden);
  }
}

void ShellWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (expected_.isValid() && event->spontaneous()) {
    // The window manager's answer to an earlier request of the program.
    if (size() != expected_) return;
    expected_ = QSize();
    settle_->stop();
  }
  ReportSizeIfChanged();
  if (!detached_) windows_.FrameChanged(id_);
}

void ShellWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!detached_) windows_.FrameChanged(id_);
}

void QtWindows::DeliverWindowEvent(WindowId window, WindowEventKind kind) {
  if (program_ && Exists(window)) OnWindowEvent(*program_, window, kind);
}

void QtWindows::DeliverControlEvent(WindowId window, const std::string& control,
                                    const ControlEvent& event) {
  if (program_ && Exists(window)) OnControlEvent(*program_, window, control, event);
}

bool QtWindows::DeliverMouse(QObject* watched, QEvent* event) {
  auto owner = owners_.find(watched);
  if (owner == owners_.end() || !program_) return false;
  // Copies: the core may destroy the window while it handles the event.
  const WindowId window = owner->second.first;
  const std::string control = owner->second.second;
  auto* mouse = static_cast<QMouseEvent*>(event);
  auto* widget = static_cast<QWidget*>(watched);
  const bool up = event->type() == QEvent::MouseButtonRelease;
  const bool left = mouse->button() == Qt::LeftButton;
  const bool right = mouse->button() == Qt::RightButton;
  if (!widget->isEnabled()) return false;

  if (control.empty()) {
    // A press a control left unhandled travels on to its window: seen once.
    QWidget* child = widget->childAt(mouse->position().toPoint());
    if (child && child->isEnabled() && owners_.count(child) != 0) return false;
  }
  if (hooks_.Installed(HookKind::ThreadMouse)) {
    QPoint global = mouse->globalPosition().toPoint();
    MouseHookEvent hookEvent{
        left ? (up ? MouseMessage::LeftUp : MouseMessage::LeftDown) : MouseMessage::Other, window,
        control, Point{global.x(), global.y()}};
    if (OnMouseHook(*program_, hookEvent) == HookVerdict::Swallow) return true;
    if (!Exists(window)) return true;
  }
  if (control.empty()) {
    // A bare point of the window or a disabled label (its press travels on
    // to the window): the window's background.
    if (left && !up) DeliverWindowEvent(window, WindowEventKind::BackgroundLeftDown);
    return false;
  }
  ControlRecord* c = FindControl(window, control);
  if (!c || (c->layout.kind != ControlKind::Canvas && c->layout.kind != ControlKind::Label)) {
    return false;  // buttons, combo boxes... handle their own presses
  }
  if (!left && !right) return false;
  QPoint at = mouse->position().toPoint();
  ControlEventKind kind = left ? (up ? ControlEventKind::LeftUp : ControlEventKind::LeftDown)
                               : (up ? ControlEventKind::RightUp : ControlEventKind::RightDown);
  // A clickable label's press is its click: the core takes it so.
  DeliverControlEvent(window, control, {kind, {at.x(), at.y()}, 0});
  return true;
}

}  // namespace oriwen::linux_shell
