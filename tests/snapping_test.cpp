#include "app/snapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/events.h"
#include "driver_script.h"
#include "test_program.h"

namespace oriwen::testing {
namespace {

using Kind = MainWindowMessageKind;

// A started program on a 1920 x 1080 screen whose main window is 400 x 100
// with its top-left corner at (300, 300).
struct Snapping {
  explicit Snapping(std::optional<Rect> taskBar = std::nullopt) : t(MachineWith(taskBar)) {
    t.Start();
    windows().SetOuterRect(main(), {300, 300, 700, 400});
    t.effects.clear();
  }
  static headless::Machine MachineWith(std::optional<Rect> taskBar) {
    headless::Machine m;
    m.taskBar = taskBar;
    return m;
  }
  headless::HeadlessWindows& windows() { return t.platform->windows; }
  WindowId main() { return t.program->mainWindow; }
  FilterVerdict Send(MainWindowMessage m) { return t.platform->desktop.SendToMainWindow(m); }
  void PressAt(Point pointer, int hitTest) {
    windows().cursor = pointer;
    Send({Kind::NonClientButtonDown, hitTest});
  }
  // The system proposes the window's rectangle at its size; the place comes
  // back from the program.
  Rect MoveTo(Point pointer) {
    windows().cursor = pointer;
    Rect outer = windows().OuterRect(main());
    Rect proposal{0, 0, outer.Width(), outer.Height()};
    return Send({Kind::Moving, 0, proposal}).rect.value_or(proposal);
  }
  // Keyboard open and still: the key-capture filter lets side presses through.
  void KeyboardSteady() { windows().SetChecked(main(), "选择框_虚拟琴键", true); }

  TestProgram t;
};

constexpr Rect kBottomBar{0, 1040, 1920, 1080};

TEST(Snapping, EachEdgeSnapsOntoTheWorkAreaOnlyWhenCloserThanTheDistance) {
  struct Case {
    const char* name;
    std::optional<Rect> taskBar;
    Rect window;    // where the pointer would put the window
    Rect expected;  // where it goes
  };
  const Case cases[] = {
      {"left 19 away", {}, {19, 300, 419, 400}, {0, 300, 400, 400}},
      {"left 20 away", {}, {20, 300, 420, 400}, {20, 300, 420, 400}},
      {"left 19 beyond", {}, {-19, 300, 381, 400}, {0, 300, 400, 400}},
      {"left 20 beyond", {}, {-20, 300, 380, 400}, {-20, 300, 380, 400}},
      {"top 19 away", {}, {300, 19, 700, 119}, {300, 0, 700, 100}},
      {"right 19 away", {}, {1501, 300, 1901, 400}, {1520, 300, 1920, 400}},
      {"right 20 away", {}, {1500, 300, 1900, 400}, {1500, 300, 1900, 400}},
      {"screen bottom, no task bar", {}, {300, 961, 700, 1061}, {300, 980, 700, 1080}},
      {"task bar at the bottom", kBottomBar, {300, 921, 700, 1021}, {300, 940, 700, 1040}},
      {"screen bottom under a bottom task bar",
       kBottomBar,
       {300, 975, 700, 1075},
       {300, 975, 700, 1075}},
      {"task bar at the top", Rect{0, 0, 1920, 40}, {300, 59, 700, 159}, {300, 40, 700, 140}},
      {"task bar on the left", Rect{0, 0, 60, 1080}, {79, 300, 479, 400}, {60, 300, 460, 400}},
      {"task bar on the right",
       Rect{1860, 0, 1920, 1080},
       {1441, 300, 1841, 400},
       {1460, 300, 1860, 400}},
      {"corner: both axes", {}, {10, 965, 410, 1065}, {0, 980, 400, 1080}},
  };
  for (const Case& c : cases) {
    Snapping s(c.taskBar);
    s.PressAt({310, 305}, kHitCaption);  // grab offset (10, 5)
    Rect got = s.MoveTo({c.window.left + 10, c.window.top + 5});
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_EQ(s.windows().OuterRect(s.main()), c.expected) << c.name;  // the window went there
  }
}

TEST(Snapping, AWindowNearBothSidesSnapsToTheNearerAndOnATieToTheRightOrBottom) {
  struct Case {
    const char* name;
    Rect window;
    Rect expected;
  };
  // 1900 x 1064 in a 1920 x 1080 work area: both sides are always near.
  const Case cases[] = {
      {"left nearer", {9, 8, 1909, 1072}, {0, 16, 1900, 1080}},
      {"tie", {10, 8, 1910, 1072}, {20, 16, 1920, 1080}},
      {"right nearer", {11, 8, 1911, 1072}, {20, 16, 1920, 1080}},
      {"top nearer", {10, 7, 1910, 1071}, {20, 0, 1920, 1064}},
  };
  for (const Case& c : cases) {
    Snapping s;
    s.windows().SetOuterRect(s.main(), {0, 0, 1900, 1064});
    s.PressAt({0, 0}, kHitCaption);
    EXPECT_EQ(s.MoveTo({c.window.left, c.window.top}), c.expected) << c.name;
  }
}

TEST(Snapping, TheWindowFollowsThePointerFromTheLastCaptionPress) {
  Snapping s;
  // Before any caption press the offset is zero: the corner goes to the pointer.
  EXPECT_EQ(s.MoveTo({500, 600}), (Rect{500, 600, 900, 700}));
  // The proposal's place is ignored; its size is kept.
  s.PressAt({550, 610}, kHitCaption);  // offset (50, 10)
  s.windows().cursor = {650, 410};
  Rect proposal{1000, 1000, 1300, 1100};
  EXPECT_EQ(s.Send({Kind::Moving, 0, proposal}).rect, (Rect{600, 400, 900, 500}));
  // A border press leaves the offset alone: a later keyboard move keeps it.
  s.KeyboardSteady();
  s.PressAt({0, 0}, kHitRight);
  EXPECT_EQ(s.MoveTo({450, 460}), (Rect{400, 450, 700, 550}));
}

TEST(Snapping, SizingSnapsOnlyTheEdgesThePressMoves) {
  struct Case {
    const char* name;
    int press;
    Rect proposal;
    Rect expected;
  };
  const Case cases[] = {
      {"right border near the right", kHitRight, {5, 300, 1905, 400}, {5, 300, 1920, 400}},
      {"right border 20 away", kHitRight, {5, 300, 1900, 400}, {5, 300, 1900, 400}},
      {"left border near the left", kHitLeft, {19, 5, 1905, 1075}, {0, 5, 1905, 1075}},
      // The filter re-sends a corner as its side; top and bottom never size.
      {"bottom-right corner", kHitBottomRight, {5, 5, 1905, 1075}, {5, 5, 1920, 1075}},
      {"top-left corner", kHitTopLeft, {5, 5, 1905, 1075}, {0, 5, 1905, 1075}},
  };
  for (const Case& c : cases) {
    Snapping s;
    s.KeyboardSteady();
    s.PressAt({0, 0}, c.press);
    EXPECT_EQ(s.Send({Kind::Sizing, 0, c.proposal}).rect, c.expected) << c.name;
  }
  // Without the filter in the way a corner moves both of its edges.
  Snapping s;
  s.windows().cursor = {0, 0};
  SnapWindowProc(*s.t.program, {Kind::NonClientButtonDown, kHitTopLeft});
  EXPECT_EQ(SnapWindowProc(*s.t.program, {Kind::Sizing, 4, {5, 5, 1905, 1075}}).rect,
            (Rect{0, 0, 1905, 1075}));
}

TEST(Snapping, TheWorkAreaIsTheScreenLessTheTaskBarOrWhatTheWindowSystemPublishes) {
  struct Case {
    const char* name;
    std::optional<Rect> taskBar;
    std::optional<Rect> published;
    Rect expected;
  };
  const Case cases[] = {
      {"no task bar", {}, {}, {0, 0, 1920, 1080}},
      {"bottom", kBottomBar, {}, {0, 0, 1920, 1040}},
      {"top", Rect{0, 0, 1920, 40}, {}, {0, 40, 1920, 1080}},
      {"left", Rect{-2, -2, 60, 1082}, {}, {60, 0, 1920, 1080}},
      {"right", Rect{1860, 0, 1920, 1080}, {}, {0, 0, 1860, 1080}},
      {"published", kBottomBar, Rect{0, 27, 1920, 1080}, {0, 27, 1920, 1080}},
  };
  for (const Case& c : cases) {
    headless::Machine m;
    m.taskBar = c.taskBar;
    m.publishedWorkArea = c.published;
    TestProgram t(m);
    ASSERT_TRUE(t.Start());
    EXPECT_EQ(ComputeSnapArea(*t.program), c.expected) << c.name;
  }
}

TEST(Snapping, IsUndoneWhenTheMainWindowIsDestroyed) {
  Snapping s;
  EXPECT_TRUE(s.windows().Get(s.main())->snappingProcedure);
  s.t.Close();
  EXPECT_FALSE(s.t.program->snapping.installed);
  // A stray message after that changes nothing.
  EXPECT_FALSE(OnMainWindowMessage(*s.t.program, {Kind::Moving, 0, {1, 2, 3, 4}}).rect);
}

TEST(Snapping, DriverMovesAndSizesTheMainWindow) {
  std::string out = headless::RunDriver(
      "start taskbar=0,1040,1920,1080\n"
      "pointer 800 500\n"
      "frame button-down caption\n"
      "pointer 60 937\n"
      "frame moving 0 0 431 107\n"
      "frame sizing right 0 0 431 99\n"
      "close\n");
  // The 431 x 107 window was centred at (744, 486), held 56 and 14 pixels in:
  // its left edge 4 from the screen's, its bottom 10 above the task bar.
  EXPECT_TRUE(headless::Contains(out, "frame moving wparam=0 passed-on rect=0,933,431,1040"))
      << out;
  // The right border was never pressed: nothing moves.
  EXPECT_TRUE(headless::Contains(out, "frame sizing wparam=2 passed-on rect=0,0,431,99")) << out;
}

}  // namespace
}  // namespace oriwen::testing
