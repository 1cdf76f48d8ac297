// Dragging and gliding the on-screen keyboard, opening and closing it, and
// making it longer or shorter, tick by tick on the virtual clock.
#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "keyboard_view/drag_glide.h"
#include "keyboard_view/keyboard_toggle.h"
#include "settings/keyboard_settings.h"
#include "tests/test_program.h"

namespace oriwen::testing {
namespace {

using namespace main_window;

struct Motion : ::testing::Test {
  void Open() {
    ASSERT_TRUE(t.Start());
    Click(选择框_虚拟琴键);
    Ticks(20);
    ASSERT_TRUE(Steady());
    // Opened at the closed window's width: only the area's top moved.
    ASSERT_TRUE(ShowsTheStrip());
  }
  Program& p() { return *t.program; }
  WindowPort& w() { return t.platform->windows; }
  void Ticks(int n) {
    t.platform->timers.Advance(10LL * n, [this](WindowId window, const std::string& name) {
      t.platform->desktop.TimerTick(window, name);
    });
  }
  void Click(std::string_view control) { t.platform->desktop.Click(p().mainWindow, control); }
  bool Running(std::string_view timer) {
    return t.platform->timers.TimerPeriod(p().mainWindow, timer) != 0;
  }
  bool Steady() { return !Running(时钟_琴键展开) && !Running(时钟_琴键收起); }
  Size Client() { return w().ClientSize(p().mainWindow); }
  // The visible area shows the strip that starts the key position short of
  // the picture's right end.
  bool ShowsTheStrip() {
    const PixelSurface& shown = t.platform->windows.Control(p().mainWindow, 画板_用户区)->shown;
    const PixelSurface& full = p().keyboard.full;
    if (shown.width <= 0 || shown.height != full.height) return false;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        if (shown.At(x, y) != full.At(full.width - Position() + x, y)) return false;
      }
    }
    return true;
  }
  void PointerAt(int x) { t.platform->windows.cursor = {x, 500}; }
  int Position() { return p().keyboardSettings.keyboardScroll; }
  TestProgram t;
};

TEST_F(Motion, TheFirstDragAveragesOverFewerSamples) {
  Open();
  p().keyboardSettings.keyboardScroll = 1000;
  PointerAt(100);
  OnAreaRightPress(p().keyboardView);
  EXPECT_EQ(w().Tag(p().mainWindow, 时钟_琴键拖动), "100");
  const int kWant[] = {5, 6, 7, 8, 8, 8, 8};  // 10*n / (n+1), then 60/7
  for (int i = 0; i < 7; ++i) {
    PointerAt(100 + 10 * (i + 1));
    Ticks(1);
    EXPECT_EQ(p().keyboard.glideVelocity, kWant[i]) << "tick " << i + 1;
    EXPECT_EQ(Position(), 1000 + 10 * (i + 1));
  }
  OnAreaRightRelease(p().keyboardView);
  EXPECT_FALSE(Running(时钟_琴键拖动));
  EXPECT_FALSE(Running(时钟_琴键滑行));  // 8 is below the medium threshold 16
}

TEST_F(Motion, AReleaseGlidesFromTheThresholdAndSlowsByTheFriction) {
  Open();
  p().keyboardSettings.glideSensitivity = 2;  // high: 7
  p().keyboardSettings.glideFriction = 0;     // 1 per tick
  p().keyboardSettings.keyboardScroll = 1000;
  PointerAt(300);
  OnAreaRightPress(p().keyboardView);
  p().keyboard.glideVelocity = 6;
  OnAreaRightRelease(p().keyboardView);
  EXPECT_FALSE(Running(时钟_琴键滑行)) << "one below the threshold";
  OnAreaRightPress(p().keyboardView);
  p().keyboard.glideVelocity = 7;
  OnAreaRightRelease(p().keyboardView);
  ASSERT_TRUE(Running(时钟_琴键滑行));
  std::vector<int> positions;
  for (int i = 0; i < 7; ++i) {
    Ticks(1);
    positions.push_back(Position());
  }
  EXPECT_EQ(positions, (std::vector<int>{1006, 1011, 1015, 1018, 1020, 1021, 1021}));
  EXPECT_FALSE(Running(时钟_琴键滑行));
  p().keyboardSettings.glideEnabled = 0;
  OnAreaRightPress(p().keyboardView);
  p().keyboard.glideVelocity = 500;
  OnAreaRightRelease(p().keyboardView);
  EXPECT_FALSE(Running(时钟_琴键滑行)) << "gliding switched off";
}

TEST_F(Motion, AGlideStopsAtEitherEnd) {
  Open();
  int visible = w().Place(p().mainWindow, 画板_用户区).Width();
  for (int velocity : {-100, 100}) {
    p().keyboardSettings.keyboardScroll = velocity < 0 ? visible + 50 : 1650;
    p().keyboard.glideVelocity = velocity;
    OnAreaRightPress(p().keyboardView);
    OnAreaRightRelease(p().keyboardView);
    Ticks(3);
    EXPECT_EQ(Position(), velocity < 0 ? visible : 1704);
    EXPECT_FALSE(Running(时钟_琴键滑行));
  }
}

TEST_F(Motion, HandEditedSensitivityAndFrictionNeverFailNorGlideForever) {
  Open();
  p().keyboardSettings.glideSensitivity = 99;
  p().keyboardSettings.glideFriction = -7;
  p().keyboardSettings.keyboardScroll = 900;
  OnAreaRightPress(p().keyboardView);
  p().keyboard.glideVelocity = 16;  // the medium threshold
  OnAreaRightRelease(p().keyboardView);
  ASSERT_TRUE(Running(时钟_琴键滑行));
  Ticks(20);
  EXPECT_FALSE(Running(时钟_琴键滑行));
}

TEST_F(Motion, OpeningTakes14TicksAndWidensWithTheHeight) {
  ASSERT_TRUE(t.Start());
  p().keyboardSettings.assistAreaWidth = 575;
  Click(选择框_虚拟琴键);
  ASSERT_TRUE(Running(时钟_琴键展开));
  std::vector<int> heights;
  while (Running(时钟_琴键展开) && heights.size() < 30) {
    Ticks(1);
    Size c = Client();
    heights.push_back(c.height);
    EXPECT_EQ(c.width, 415 + 160 * (c.height - 68) / 40) << "height " << c.height;
    // Moving the area up must not blank what it shows.
    EXPECT_TRUE(ShowsTheStrip()) << "height " << c.height;
  }
  EXPECT_EQ(heights,
            (std::vector<int>{74, 79, 83, 87, 90, 93, 95, 97, 99, 101, 103, 105, 107, 108}));
  EXPECT_FALSE(w().ControlVisible(p().mainWindow, 选择框_关于));
  EXPECT_EQ(w().Place(p().mainWindow, 选择框_虚拟琴键), (Rect{4, 20, 24, 84}));
  EXPECT_EQ(w().Place(p().mainWindow, 画板_用户区).top, 16);
  // A click while it closes changes nothing.
  Click(选择框_虚拟琴键);
  ASSERT_TRUE(Running(时钟_琴键收起));
  Ticks(2);
  Click(选择框_虚拟琴键);
  EXPECT_FALSE(w().Checked(p().mainWindow, 选择框_虚拟琴键));
  EXPECT_TRUE(Running(时钟_琴键收起));
  Ticks(20);
  EXPECT_EQ(Client(), (Size{415, 68}));
  EXPECT_FALSE(w().ControlVisible(p().mainWindow, 画板_用户区));
  EXPECT_TRUE(w().ControlVisible(p().mainWindow, 选择框_关于));
  EXPECT_EQ(w().Place(p().mainWindow, 选择框_虚拟琴键), (Rect{272, 16, 336, 48}));
}

TEST_F(Motion, WithoutSmoothSwitchItOpensAndClosesInOneStep) {
  ASSERT_TRUE(t.Start());
  auto sizing = [this] { return t.platform->windows.Get(p().mainWindow)->sizing; };
  EXPECT_EQ(sizing(), UserSizing::None) << "closed: the user cannot size it";
  p().keyboardSettings.smoothSwitch = 0;
  Click(选择框_虚拟琴键);
  EXPECT_TRUE(Steady());
  EXPECT_EQ(sizing(), UserSizing::WidthOnly) << "open and still: sideways only";
  EXPECT_EQ(Client(), (Size{415, 108}));
  EXPECT_TRUE(ShowsTheStrip());
  EXPECT_EQ(w().Place(p().mainWindow, 选择框_琴键加长), (Rect{387, 20, 411, 52}));
  EXPECT_EQ(w().Place(p().mainWindow, 选择框_琴键缩短), (Rect{387, 52, 411, 84}));
  EXPECT_EQ(w().Place(p().mainWindow, 画板_用户区), (Rect{24, 16, 385, 88}));
  EXPECT_EQ(w().Place(p().mainWindow, 选择框_关于).top, 116);
  Click(选择框_虚拟琴键);
  EXPECT_EQ(sizing(), UserSizing::None);
  EXPECT_EQ(Client(), (Size{415, 68}));
  EXPECT_EQ(w().Place(p().mainWindow, 画板_用户区).top, 176);
  EXPECT_EQ(w().Place(p().mainWindow, 选择框_关于).top, 16);
}

TEST_F(Motion, LengtheningTakes22TicksAndIsKeptAsTheOpenWidth) {
  Open();
  Click(选择框_琴键加长);
  EXPECT_FALSE(w().Checked(p().mainWindow, 选择框_琴键加长));
  std::vector<int> steps;
  int width = Client().width;
  while (Running(时钟_琴键变长变短) && steps.size() < 40) {
    Ticks(1);
    steps.push_back(Client().width - width);
    width = Client().width;
  }
  EXPECT_EQ(steps, (std::vector<int>{26, 22, 18, 15, 13, 11, 9, 7, 6, 5, 4,
                                     4,  3,  2,  2,  2,  2,  2, 2, 2, 2, 1}));
  EXPECT_EQ(p().keyboardSettings.assistAreaWidth, 575);
  EXPECT_EQ(w().Place(p().mainWindow, 画板_用户区).Width(), 575 - 54);
  // Shortening stops at the narrowest open width.
  for (int i = 0; i < 3; ++i) {
    Click(选择框_琴键缩短);
    Ticks(40);
  }
  EXPECT_EQ(Client().width, kNarrowestOpenWidth);
}

TEST_F(Motion, TheResizedOpenWidthComesBackOnReopeningAndAtTheNextStart) {
  Open();
  Rect outer = w().OuterRect(p().mainWindow);
  outer.right += 100;  // the user drags the right border
  w().SetOuterRect(p().mainWindow, outer);
  EXPECT_EQ(p().keyboardSettings.assistAreaWidth, 515);
  Click(选择框_虚拟琴键);
  Ticks(20);
  Click(选择框_虚拟琴键);
  Ticks(20);
  EXPECT_EQ(Client(), (Size{515, 108}));
  t.Close();

  TestProgram again([&] {
    headless::Machine m;
    m.programDirectory = t.machine.programDirectory;
    return m;
  }());
  ASSERT_TRUE(again.Start());
  WindowPort& w2 = again.platform->windows;
  WindowId main = again.program->mainWindow;
  EXPECT_EQ(w2.ClientSize(main), (Size{515, 108})) << "opened at once, without animation";
  EXPECT_EQ(again.platform->timers.TimerPeriod(main, 时钟_琴键展开), 0);
  Rect r = w2.OuterRect(main);
  EXPECT_EQ(r.left, (1920 - r.Width()) / 2) << "centred at its open size";
  EXPECT_TRUE(w2.Checked(main, 选择框_虚拟琴键));
  EXPECT_EQ(w2.Tag(main, 选择框_虚拟琴键), "");
}

}  // namespace
}  // namespace oriwen::testing

namespace oriwen::testing {
namespace {

TEST(OpenWidth, AHandEditedWidthOpensWithinTheNarrowestAndTheScreen) {
  // 辅助区宽度 straight from a settings file: the window opens at a width
  // it can have, and no size overflows.
  const std::pair<const char*, int> kCases[] = {
      {"2147483647", 1920 - 16}, {"-2147483648", 415}, {"0", 415}, {"600", 600}};
  for (const auto& [text, width] : kCases) {
    TestProgram t;
    t.WriteSettingsFile(std::string("[鼠标辅助]\r\n琴键打开了=1\r\n辅助区宽度=") + text + "\r\n");
    ASSERT_TRUE(t.Start()) << text;
    EXPECT_EQ(t.platform->windows.ClientSize(t.program->mainWindow), (Size{width, 108})) << text;
  }
}

}  // namespace
}  // namespace oriwen::testing
