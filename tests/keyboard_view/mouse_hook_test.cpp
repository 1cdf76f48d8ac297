// The thread mouse hook of the on-screen keyboard, through the desktop: a
// left press on the keyboard's area plays, with the mouse captured, and
// without the hook the area itself plays.
#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "keyboard_view/keyboard_view_state.h"
#include "settings/play_settings.h"
#include "tests/test_program.h"

namespace oriwen::testing {
namespace {

using main_window::画板_用户区;

struct MouseHook : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(t.Start());
    t.program->play.tonic = 5;
    t.program->play.mouseRestOnRelease = 1;
    t.Midi().clear();
  }
  Program& p() { return *t.program; }
  TestProgram t;
};

TEST_F(MouseHook, TheHookTakesLeftPressesOnTheAreaWithCapture) {
  auto& desktop = t.platform->desktop;
  WindowId main = p().mainWindow;
  headless::MouseDelivery d = desktop.Mouse(main, 画板_用户区, ControlEventKind::LeftDown, {0, 60});
  EXPECT_TRUE(d.hookSwallowed);
  EXPECT_EQ(t.platform->windows.captureControl, 画板_用户区);
  const PixelSurface& shown = t.platform->windows.Control(main, 画板_用户区)->shown;
  EXPECT_EQ(shown.At(5, 60), PixelRgb(0, 255, 255));  // shown pressed
  // Released far outside the area: the capture brings it back.
  desktop.Mouse(main, main_window::选择框_关于, ControlEventKind::LeftUp, {500, 500});
  EXPECT_FALSE(p().keyboard.pressed.active);
  EXPECT_EQ(t.platform->windows.captureWindow, kNoWindow);
  EXPECT_EQ(shown.At(5, 60), PixelRgb(255, 255, 255));
}

TEST_F(MouseHook, WithoutTheHookTheAreaItselfPlays) {
  TestProgram other([] {
    headless::Machine m;
    m.failingHooks.insert(HookKind::ThreadMouse);
    return m;
  }());
  ASSERT_TRUE(other.Start());
  other.program->play.tonic = 0;
  other.Midi().clear();
  headless::MouseDelivery d = other.platform->desktop.Mouse(other.program->mainWindow, 画板_用户区,
                                                            ControlEventKind::LeftDown, {0, 60});
  EXPECT_TRUE(d.reachedControl);
  EXPECT_EQ(other.Midi(), (std::vector<std::uint32_t>{Msg(0x96, 0, 127)}));
}

}  // namespace
}  // namespace oriwen::testing
