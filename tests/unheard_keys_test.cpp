// Keys held when the program stops hearing the keyboard: another program
// comes to the front with background mode off, or background mode goes off
// while another program is in front.
#include <gtest/gtest.h>

#include "app/events.h"
#include "app/main_window_layout.h"
#include "key_capture_fixture.h"
#include "settings/play_settings.h"

namespace oriwen::testing {
namespace {

constexpr int kA = 65;
constexpr int kLeftAlt = 164;
constexpr int kTab = 9;

// Row 4 (A) rests on release, so that a release shows as note-offs.
struct Held : KeyCapture {
  Held() { play().rowRestOnRelease[3] = 1; }
  std::vector<std::uint32_t> ReleaseOfA() { return {Off(4, 82), Off(4, 83)}; }
};

TEST(UnheardKeys, LosingTheFrontReleasesTheHeldKeysOnceAndTheyPlayAgainOnReturn) {
  Held h;
  ASSERT_TRUE(h.started);
  h.Press(kA);
  h.Midi().clear();
  h.FocusOtherProgram();
  h.Release(kA);  // heard by the other program only
  EXPECT_EQ(h.Midi(), h.ReleaseOfA());
  h.Midi().clear();
  h.FocusOtherProgram();  // no change of front: nothing more
  h.FocusButton();
  EXPECT_TRUE(h.Midi().empty());
  h.Press(kA);
  EXPECT_EQ(h.Midi(), (std::vector<std::uint32_t>{On(4, 82)}));
}

TEST(UnheardKeys, AltTabLeavesNoAltBehind) {
  Held h;
  ASSERT_TRUE(h.started);
  h.Press(kLeftAlt);
  h.Press(kTab);
  h.FocusOtherProgram();  // Alt and Tab go up in the other program
  h.Release(kTab);
  h.Release(kLeftAlt);
  h.FocusButton();
  h.Midi().clear();
  h.Tap(kA);
  EXPECT_EQ(h.Midi(), (std::vector<std::uint32_t>{On(4, 82), Off(4, 82), Off(4, 83)}));
}

TEST(UnheardKeys, AnotherWindowOfTheProgramInFrontKeepsTheKeysHeld) {
  Held h;
  ASSERT_TRUE(h.started);
  h.Press(kA);
  h.Midi().clear();
  h.OpenStandIn("SettingsWindow");
  h.Press(kA);  // an auto-repeat: still held, nothing new
  EXPECT_TRUE(h.Midi().empty());
  h.Release(kA);
  EXPECT_EQ(h.Midi(), h.ReleaseOfA());
}

TEST(UnheardKeys, HidingTheMainWindowReleasesTheHeldKeys) {
  Held h;
  ASSERT_TRUE(h.started);
  h.Press(kA);
  h.Midi().clear();
  h.t.platform->windows.Hide(h.p().mainWindow);
  EXPECT_EQ(h.Midi(), h.ReleaseOfA());
}

TEST(UnheardKeys, BackgroundModeHearsTheReleasesUntilItGoesOffBehindAnotherProgram) {
  Held h;
  ASSERT_TRUE(h.started);
  h.ClickBackgroundToggle();
  h.FocusOtherProgram();
  h.Press(kA);
  h.FocusButton();
  h.FocusOtherProgram();  // the background hook still hears A
  EXPECT_EQ(h.Midi(), (std::vector<std::uint32_t>{On(4, 82)}));
  h.Midi().clear();
  h.ClickBackgroundToggle();  // off, with the other program in front
  EXPECT_EQ(h.Midi(), h.ReleaseOfA());
  h.Midi().clear();
  h.Release(kA);  // unheard
  h.FocusButton();
  h.Tap(kA);
  EXPECT_EQ(h.Midi(), (std::vector<std::uint32_t>{On(4, 82), Off(4, 82), Off(4, 83)}));
}

TEST(UnheardKeys, BackgroundModeOffWithTheProgramInFrontReleasesNothing) {
  Held h;
  ASSERT_TRUE(h.started);
  h.ClickBackgroundToggle();
  h.Press(kA);
  h.Midi().clear();
  h.ClickBackgroundToggle();
  EXPECT_TRUE(h.Midi().empty());
}

TEST(UnheardKeys, AKeyOfARowSwitchedOffSinceItsPressIsReleasedToo) {
  Held h;
  ASSERT_TRUE(h.started);
  h.Press(kA);
  h.play().rowEnabled[3] = 0;
  h.Midi().clear();
  h.FocusOtherProgram();
  EXPECT_EQ(h.Midi(), h.ReleaseOfA());
  h.play().rowEnabled[3] = 1;
  h.FocusButton();
  h.Press(kA);
  EXPECT_EQ(h.Midi(), (std::vector<std::uint32_t>{Off(4, 82), Off(4, 83), On(4, 82)}));
}

TEST(UnheardKeys, AKeyNotKeptIsToldOnlyWhileBackgroundModeIsOn) {
  KeyCapture k;
  ASSERT_TRUE(k.started);
  auto& notices = k.t.platform->messages.notices;
  OnKeyNotKept(k.p(), 32);
  EXPECT_TRUE(notices.empty());
  k.ClickBackgroundToggle();
  OnKeyNotKept(k.p(), 32);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].title, "出错");
  EXPECT_NE(notices[0].text.find("空格键"), std::string::npos);
  EXPECT_TRUE(k.t.platform->messages.shown.empty()) << "a notice, not a box over the window";
}

// The answer does not change while the program runs: each warning is told
// at the first switch of background mode that meets it, not at every one.
TEST(UnheardKeys, EachKeyNotKeptWarningIsToldOncePerRun) {
  KeyCapture k;
  ASSERT_TRUE(k.started);
  auto& notices = k.t.platform->messages.notices;
  k.ClickBackgroundToggle();
  OnKeyNotKept(k.p(), 32);  // the space bar
  OnKeyNotKept(k.p(), 20);  // Caps Lock
  k.ClickBackgroundToggle();
  k.ClickBackgroundToggle();
  OnKeyNotKept(k.p(), 32);
  OnKeyNotKept(k.p(), 144);  // Num Lock: the lock keys' one text, told already
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_NE(notices[0].text.find("空格键"), std::string::npos);
  EXPECT_NE(notices[1].text.find("键盘灯"), std::string::npos);
}

TEST(UnheardKeys, AKeyNotKeptIsToldInTheTrayIconsBalloonWhileTheWindowIsHiddenThere) {
  KeyCapture k;
  ASSERT_TRUE(k.started);
  k.ClickBackgroundToggle();
  k.t.platform->desktop.Click(k.p().mainWindow, main_window::选择框_隐藏窗口);
  ASSERT_TRUE(k.t.platform->windows.TrayIconShown(k.p().mainWindow));
  k.t.effects.clear();
  OnKeyNotKept(k.p(), 32);
  EXPECT_TRUE(k.t.platform->messages.notices.empty());
  ASSERT_EQ(k.t.effects.size(), 1u);
  EXPECT_TRUE(
      k.t.effects[0].starts_with("tray-notice warning title=出错 text=后台模式无法完全屏蔽空格键"))
      << k.t.effects[0];
}

}  // namespace
}  // namespace oriwen::testing
