#pragma once
// What the Qt shell's files share: text and colour conversions, the tick
// timing report, and the filter that routes mouse buttons to the core.
#include <QColor>
#include <QEvent>
#include <QObject>
#include <QRect>
#include <QString>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/linux/qt_windows.h"

namespace oriwen::linux_shell {

inline QString QStr(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

inline QColor ToQColor(Colour c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

inline Colour FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

inline Rect ToRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

// With ORIWEN_TICK_TIMING set, each timer tick that makes a canvas repaint
// prints the time from the tick's start to the end of that repaint.
struct TickTiming {
  bool on = std::getenv("ORIWEN_TICK_TIMING") != nullptr;
  bool pending = false;
  std::string timer;
  std::chrono::steady_clock::time_point start;
};

inline TickTiming& Timing() {
  static TickTiming timing;
  return timing;
}

// Mouse buttons on the program's widgets, before the widgets see them.
class QtWindows::MouseRouter : public QObject {
 public:
  explicit MouseRouter(QtWindows& windows) : windows_(windows) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease: return windows_.DeliverMouse(watched, event);
      default: return false;
    }
  }

 private:
  QtWindows& windows_;
};

}  // namespace oriwen::linux_shell
