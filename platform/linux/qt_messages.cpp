// Message boxes with QMessageBox, centred as Windows centres them.
#include "platform/linux/qt_messages.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "platform/linux/qt_parts.h"

namespace oriwen::linux_shell {

namespace {

// A message box centred over the window it belongs to while that window
// is shown, else over the screen, as Windows places one. Placed once its
// size is final, just before it appears; a window manager may still place
// it its own way.
class CentredMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect over;
    if (owner && owner->isVisible()) {
      over = owner->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
      over = screen->geometry();
    }
    if (over.isValid()) move(over.center() - QPoint(width() / 2, height() / 2));
  }
};

// A warning that does not wait for its answer: below the window it is
// about, or above it where the work area has no room below, never over it,
// so that the next click on the window still reaches the window.
class NoticeBox : public QMessageBox {
 public:
  NoticeBox(const QString& title, const QString& text, QWidget* near)
      : QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, near) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    QWidget* near = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!near || !near->isVisible() || !screen) return;
    const QRect area = screen->availableGeometry();
    const QRect over = near->frameGeometry();
    const QSize size = frameGeometry().size();
    constexpr int kGap = 8;
    int y = over.bottom() + 1 + kGap;
    if (y + size.height() > area.bottom() + 1) y = over.top() - kGap - size.height();
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    int x = std::clamp(over.center().x() - size.width() / 2, area.left(),
                       std::max(area.left(), area.right() + 1 - size.width()));
    move(x, y);
  }
};

}  // namespace

void QtMessages::ShowNotice(WindowId beside, std::string_view text, std::string_view title) {
  // A terminal user sees it too.
  std::fprintf(stderr, "oriwen: %.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
               static_cast<int>(text.size()), text.data());
  (new NoticeBox(QStr(title), QStr(text), windows_.Widget(beside)))->show();
}

MessageAnswer QtMessages::ShowMessageBox(WindowId owner, std::string_view text,
                                         std::string_view title, MessageButtons buttons,
                                         MessageIcon icon) {
  if (icon == MessageIcon::Exclamation) {
    // An error: a terminal user sees it too.
    std::fprintf(stderr, "oriwen: %.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
  }
  CentredMessageBox box(icon == MessageIcon::Exclamation   ? QMessageBox::Warning
                        : icon == MessageIcon::Information ? QMessageBox::Information
                                                           : QMessageBox::NoIcon,
                        QStr(title), QStr(text),
                        buttons == MessageButtons::Ok
                            ? QMessageBox::Ok
                            : QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
                        windows_.Widget(owner));
  switch (box.exec()) {
    case QMessageBox::Abort: return MessageAnswer::Abort;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    case QMessageBox::Ignore: return MessageAnswer::Ignore;
    case QMessageBox::Ok: return MessageAnswer::Ok;
    default:
      // Closed without a button: as the Escape key on Windows.
      return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Abort;
  }
}

}  // namespace oriwen::linux_shell
