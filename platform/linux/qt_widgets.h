#pragma once
// The widgets the Qt shell makes for the program: its top-level windows,
// canvases and monospaced labels.
#include <QImage>
#include <QLabel>
#include <QSize>
#include <QWidget>

#include "platform/geometry.h"

class QTimer;

namespace oriwen::linux_shell {

class QtWindows;

// A canvas control: shows a picture of the core (0x00RRGGBB pixels) as it
// is; white until the first one.
class CanvasWidget : public QWidget {
 public:
  explicit CanvasWidget(QWidget* parent);
  void ShowImage(QImage image);
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

// A label in the monospaced font whose lines stand one font size apart, as
// the system font's do on Windows, so that two lines fit a label laid out
// for them and the cells of one line stand over those of the next.
class MonospaceLabel : public QLabel {
 public:
  MonospaceLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A top-level window of the program. Closing it asks the core, which
// destroys it; shown, hidden and resized are reported to the core.
class ShellWindow : public QWidget {
 public:
  ShellWindow(QtWindows& windows, WindowId id, QWidget* owner);
  WindowId id() const { return id_; }
  // Stops reporting (the window is on its way out).
  void Detach() { detached_ = true; }
  // Reports a size change once, whoever noticed it first.
  void ReportSizeIfChanged();
  // The size the core knows already (the laid-out one at creation).
  void MarkSizeReported() { reported_ = size(); }
  // A size the program has just set on the shown window. A window manager
  // applies it later, and its answers to earlier requests may still arrive
  // meanwhile: until it confirms this size (or a short while has passed)
  // the core keeps being told this size, and those answers are not
  // reported.
  void ExpectSize(QSize size);
  // The client size as the program sees it.
  QSize ProgramSize() const { return expected_.isValid() ? expected_ : size(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  QtWindows& windows_;
  WindowId id_;
  bool detached_ = false;
  QSize reported_;
  QSize expected_;
  QTimer* settle_ = nullptr;  // stops waiting for a window manager's answer
};

}  // namespace oriwen::linux_shell
