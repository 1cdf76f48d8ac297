// Message boxes with QMessageBox, centred as Windows centres them.
#include "platform/linux/qt_messages.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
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

}  // namespace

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
