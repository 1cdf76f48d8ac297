// The shells' conformance suite on the Qt shell, with events Qt itself
// produces: mouse events sent through QApplication (so that every event
// filter sees them), keys on a combo box, a dragged scroll bar, a window
// closed. Runs on the offscreen platform without a display, unless
// QT_QPA_PLATFORM says otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <array>
#include <memory>

#include "app/program.h"
#include "app/window_table.h"
#include "tests/conformance/conformance.h"
#include "tests/linux/qt_shell_fixture.h"

namespace oriwen::linux_shell {
namespace {

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  const QPointF local(at);
  QMouseEvent event(type, local, QPointF(widget->mapToGlobal(at)), button,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void SendKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

class QtHarness : public conformance::ShellHarness {
 public:
  Ports ports() override { return shell_.ports(); }
  void Attach(Program& program) override { shell_.Attach(program); }

  // A press and release of the left button in the middle of the control.
  void Click(WindowId window, std::string_view control) override {
    QWidget* widget = shell_.windows.Control(window, control);
    ASSERT_NE(widget, nullptr) << control;
    const QPoint middle = widget->rect().center();
    SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, middle);
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, middle);
  }

  // The arrow keys on the combo box, one item at a time, as a user picks.
  void ChooseItem(WindowId window, std::string_view control, int index) override {
    auto* combo = qobject_cast<QComboBox*>(shell_.windows.Control(window, control));
    ASSERT_NE(combo, nullptr) << control;
    for (int guard = 0; combo->currentIndex() != index && guard < combo->count() + 1; ++guard) {
      SendKey(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
  }

  // The thumb dragged to the position and let go.
  void MoveScrollBar(WindowId window, std::string_view control, int position) override {
    auto* bar = qobject_cast<QScrollBar*>(shell_.windows.Control(window, control));
    ASSERT_NE(bar, nullptr) << control;
    bar->setSliderDown(true);
    bar->setSliderPosition(position);
    bar->setSliderDown(false);
  }

  void Mouse(WindowId window, std::string_view control, ControlEventKind kind, Point at) override {
    QWidget* widget = shell_.windows.Control(window, control);
    ASSERT_NE(widget, nullptr) << control;
    const bool left = kind == ControlEventKind::LeftDown || kind == ControlEventKind::LeftUp;
    const bool up = kind == ControlEventKind::LeftUp || kind == ControlEventKind::RightUp;
    SendMouse(widget, up ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress,
              left ? Qt::LeftButton : Qt::RightButton, QPoint(at.x, at.y));
  }

  void RequestClose(WindowId window) override { shell_.windows.Widget(window)->close(); }
  void Pump(int ms) override { shell_.Pump(ms); }

 private:
  QtShell<> shell_;
};

TEST(QtConformance, TheQtShellDeliversEveryEventAndKeepsEveryProperty) {
  QtHarness harness;
  std::vector<std::string> failures = conformance::RunConformance(harness);
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

// What the suite cannot see from the core's side: what a canvas shows, what
// text drawing leaves in a core picture, and that a size change is told once.
int g_sizeChanges = 0;
void CountSize(Program&, WindowId) { ++g_sizeChanges; }

constexpr std::array<ControlSpec, 1> kCanvasOnly = {{
    {"画板_图", ControlKind::Canvas, 4, 4, 100, 40, ""},
}};
const WindowLayout kLayout{"QtShellWindow", "Qt", 200, 100, kCanvasOnly};
const WindowTable kTable{kLayout, {}, {}, {.sizeChanged = CountSize}};

TEST(QtShell, ASizeChangeReachesTheCoreOnceWhetherTheWindowIsShownOrNot) {
  QtShell<> shell;
  Program program(shell.ports());
  shell.Attach(program);
  WindowId id = OpenWindow(program, kTable, kNoWindow, false);
  g_sizeChanges = 0;
  shell.windows.SetOuterRect(id, {10, 10, 250, 110});
  EXPECT_EQ(g_sizeChanges, 1) << "hidden: told before the call returns";
  shell.windows.Show(id);
  shell.Pump(50);
  EXPECT_EQ(g_sizeChanges, 1) << "the deferred resize event is not told again";
  shell.windows.SetOuterRect(id, shell.windows.OuterRect(id));
  EXPECT_EQ(g_sizeChanges, 1) << "the same size is no change";
  Rect wider = shell.windows.OuterRect(id);
  wider.right += 30;
  shell.windows.SetOuterRect(id, wider);
  shell.Pump(50);
  EXPECT_EQ(g_sizeChanges, 2) << "shown: told once";
  EXPECT_EQ(shell.windows.ClientSize(id).width, 270);
  CloseWindow(program, id);
}

// Qt signals changes the program makes as it signals the user's: the shell
// must tell the core only of the user's.
int g_controlEvents = 0;
void CountEvent(Program&, WindowId, const ControlEvent&) { ++g_controlEvents; }

constexpr std::array<ControlSpec, 3> kSettable = {{
    {"组合框_乐器", ControlKind::ComboBox, 4, 4, 100, 200, ""},
    {"滚动条_位置", ControlKind::HScrollBar, 4, 40, 150, 17, ""},
    {"选择框_勾选", ControlKind::CheckBox, 4, 70, 16, 16, ""},
}};
const WindowLayout kSettableLayout{"QtShellSettable", "Qt", 200, 100, kSettable};
constexpr std::array kCountRows = {
    ControlRow{"组合框_乐器", ControlEventKind::SelectionChanged, CountEvent},
    ControlRow{"滚动条_位置", ControlEventKind::ScrollChanged, CountEvent},
    ControlRow{"选择框_勾选", ControlEventKind::Clicked, CountEvent},
};
const WindowTable kSettableTable{kSettableLayout, kCountRows, {}, {}};

TEST(QtShell, WhatTheProgramSetsReportsNoEvent) {
  QtShell<> shell;
  Program program(shell.ports());
  shell.Attach(program);
  WindowId id = OpenWindow(program, kSettableTable, kNoWindow, false);
  shell.windows.Show(id);
  g_controlEvents = 0;
  std::vector<std::string> items = {"a", "b", "c"};
  shell.windows.SetItems(id, "组合框_乐器", items);
  shell.windows.SetSelection(id, "组合框_乐器", 2);
  shell.windows.SetScrollRange(id, "滚动条_位置", {10, 40});  // moves the position to 10
  shell.windows.SetScrollPosition(id, "滚动条_位置", 30);
  shell.windows.SetScrollRange(id, "滚动条_位置", {0, 20});  // and back to 20
  shell.windows.SetChecked(id, "选择框_勾选", true);
  shell.Pump(20);
  EXPECT_EQ(g_controlEvents, 0);
  EXPECT_EQ(shell.windows.ScrollPosition(id, "滚动条_位置"), 20);
  EXPECT_EQ(shell.windows.Selection(id, "组合框_乐器"), 2);
  CloseWindow(program, id);
}

TEST(QtShell, ACanvasShowsTheBlockAtTheOriginAndWhiteBeyondThePicture) {
  QtShell<> shell;
  Program program(shell.ports());
  shell.Attach(program);
  WindowId id = OpenWindow(program, kTable, kNoWindow, false);
  PixelSurface picture(60, 40, PixelRgb(0, 192, 192));
  picture.Set(50, 3, PixelRgb(255, 0, 0));
  shell.windows.ShowCanvas(id, "画板_图", picture, {50, 0});
  auto* canvas = dynamic_cast<CanvasWidget*>(shell.windows.Control(id, "画板_图"));
  ASSERT_NE(canvas, nullptr);
  const QImage& shown = canvas->image();
  ASSERT_EQ(shown.size(), QSize(100, 40));
  EXPECT_EQ(shown.pixel(0, 3) & 0xFFFFFFu, PixelRgb(255, 0, 0)) << "0x00RRGGBB shown as it is";
  EXPECT_EQ(shown.pixel(9, 20) & 0xFFFFFFu, PixelRgb(0, 192, 192));
  EXPECT_EQ(shown.pixel(10, 20) & 0xFFFFFFu, PixelRgb(255, 255, 255)) << "past the picture";
  shell.windows.SetPlace(id, "画板_图", {4, 40, 104, 80});
  EXPECT_EQ(canvas->image().pixel(0, 3) & 0xFFFFFFu, PixelRgb(255, 0, 0)) << "moved: kept";
  shell.windows.SetPlace(id, "画板_图", {4, 40, 124, 80});
  EXPECT_TRUE(canvas->image().isNull()) << "a new size: white until shown again";
  CloseWindow(program, id);
}

TEST(QtShell, TextIsDrawnIntoTheCorePictureInItsOwnFormat) {
  QtShell<> shell;
  const FontSpec font{"Noto Sans CJK SC", 16, false};
  const Size one = shell.glyphs.MeasureText(font, "A");
  const Size three = shell.glyphs.MeasureText(font, "AAA");
  EXPECT_GT(one.width, 0);
  EXPECT_GT(three.width, one.width * 2);
  EXPECT_GE(one.height, 16);

  const Pixel background = PixelRgb(255, 255, 255);
  PixelSurface picture(80, 40, background);
  shell.glyphs.DrawText(picture, 10, 5, font, "音A", PixelRgb(0, 0, 0));
  int inked = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Pixel p = picture.At(x, y);
      EXPECT_EQ(p >> 24, 0u) << "top byte at " << x << "," << y;
      if (p != background) ++inked;
      if (x < 8 || y < 3) {
        EXPECT_EQ(p, background) << "left of or above the text: " << x << "," << y;
      }
    }
  }
  EXPECT_GT(inked, 20);
}

}  // namespace
}  // namespace oriwen::linux_shell
