// The main window's width on the screen: the length buttons and the frame
// keep it between the closed width and the work area, lengthening never
// narrows a window that is already wider, and a size change that takes the
// window off the work area brings it back.
#include <gtest/gtest.h>

#include "app/events.h"
#include "app/main_window_layout.h"
#include "keyboard_view/keyboard_toggle.h"
#include "tests/test_program.h"

namespace oriwen::testing {
namespace {

using namespace main_window;

struct OnScreen {
  explicit OnScreen(Size screen, int savedWidth)
      : t([&] {
          headless::Machine m;
          m.screen = screen;
          return m;
        }()) {
    t.WriteSettingsFile("[鼠标辅助]\r\n琴键打开了=1\r\n辅助区宽度=" + std::to_string(savedWidth) +
                        "\r\n");
  }
  WindowId Main() { return t.program->mainWindow; }
  WindowPort& W() { return t.platform->windows; }
  int ClientWidth() { return W().ClientSize(Main()).width; }
  Rect Outer() { return W().OuterRect(Main()); }
  void Press(std::string_view button) {
    t.platform->desktop.Click(Main(), button);
    t.platform->timers.Advance(10LL * 60, [this](WindowId window, const std::string& name) {
      t.platform->desktop.TimerTick(window, name);
    });
  }
  TestProgram t;
};

constexpr int kFrame = 16;  // the headless frame's left and right borders

TEST(WindowWidth, LengtheningStopsAtTheWorkAreaAndNeverNarrows) {
  struct Case {
    const char* name;
    Size screen;
    int saved;
    int presses;
    int expected;
  };
  const Case kCases[] = {
      {"a small screen stops the window at its edge", {1280, 720}, 415, 10, 1280 - kFrame},
      {"a large screen stops at the whole picture", {2560, 1440}, 1700, 3, kWidestOpenWidth},
      {"a window wider than the picture stays as wide", {2560, 1440}, 2000, 1, 2000},
  };
  for (const Case& c : kCases) {
    OnScreen s(c.screen, c.saved);
    ASSERT_TRUE(s.t.Start()) << c.name;
    ASSERT_EQ(s.ClientWidth(), c.saved) << c.name;
    for (int i = 0; i < c.presses; ++i) s.Press(选择框_琴键加长);
    EXPECT_EQ(s.ClientWidth(), c.expected) << c.name;
    Rect r = s.Outer();
    EXPECT_GE(r.left, 0) << c.name;
    EXPECT_LE(r.right, c.screen.width) << c.name;
  }
}

TEST(WindowWidth, ShorteningWorksFromAnyWidthDownToTheClosedWidth) {
  OnScreen s({2560, 1440}, 2000);
  ASSERT_TRUE(s.t.Start());
  s.Press(选择框_琴键缩短);
  EXPECT_EQ(s.ClientWidth(), 1840);
  for (int i = 0; i < 12; ++i) s.Press(选择框_琴键缩短);
  EXPECT_EQ(s.ClientWidth(), kNarrowestOpenWidth);
}

TEST(WindowWidth, ASavedWidthWiderThanTheScreenOpensWithinIt) {
  OnScreen s({1280, 720}, 1758);
  ASSERT_TRUE(s.t.Start());
  EXPECT_EQ(s.ClientWidth(), 1280 - kFrame);
  EXPECT_EQ(s.Outer().left, 0);
}

TEST(WindowWidth, TheFrameKeepsTheOpenWindowBetweenTheClosedWidthAndTheWorkArea) {
  using Kind = MainWindowMessageKind;
  OnScreen s({1280, 720}, 600);
  ASSERT_TRUE(s.t.Start());
  Rect start = s.Outer();
  struct Case {
    const char* name;
    int edge;  // WMSZ_*
    Rect proposal;
    Rect expected;
  };
  const Case kCases[] = {
      {"right edge dragged far left",
       2,
       {start.left, start.top, start.left + 225, start.bottom},
       {start.left, start.top, start.left + 415 + kFrame, start.bottom}},
      {"left edge dragged far right",
       1,
       {start.right - 100, start.top, start.right, start.bottom},
       {start.right - 415 - kFrame, start.top, start.right, start.bottom}},
      {"right edge dragged past the screen",
       8,
       {-500, start.top, 1500, start.bottom},
       {-500, start.top, -500 + 1280, start.bottom}},
      {"a width in range passes as proposed",
       2,
       {start.left, start.top, start.left + 700, start.bottom},
       {start.left, start.top, start.left + 700, start.bottom}},
  };
  for (const Case& c : kCases) {
    FilterVerdict v = OnMainWindowMessage(*s.t.program, {Kind::Sizing, c.edge, c.proposal});
    EXPECT_EQ(v.rect.value_or(c.proposal), c.expected) << c.name;
  }
  // A window manager that sizes the window itself is told the same limits.
  const auto& record = *s.t.platform->windows.Get(s.Main());
  EXPECT_EQ(record.sizing, UserSizing::WidthOnly);
  EXPECT_EQ(record.sizingWidths, (WidthRange{415, 1280 - kFrame}));
}

TEST(WindowWidth, ClosingTheKeyboardNearTheEdgeKeepsTheWindowOnTheScreen) {
  OnScreen s({1280, 720}, 1000);
  ASSERT_TRUE(s.t.Start());
  Rect r = s.Outer();
  // Dragged so that most of it is beyond the left edge.
  s.W().SetOuterRect(s.Main(), {-700, r.top, -700 + r.Width(), r.bottom});
  s.Press(选择框_虚拟琴键);
  EXPECT_EQ(s.ClientWidth(), 415);
  EXPECT_EQ(s.Outer().left, 0);
}

}  // namespace
}  // namespace oriwen::testing
