#include "app/main_window_commands.h"

#include <gtest/gtest.h>

#include "app/events.h"
#include "app/main_window_layout.h"
#include "app/window_table.h"
#include "tests/test_program.h"

namespace oriwen::testing {
namespace {

using namespace main_window;

struct Running : TestProgram {
  explicit Running(headless::Machine m = {}) : TestProgram(std::move(m)) {
    EXPECT_TRUE(Start());
    main = program->mainWindow;
  }
  headless::HeadlessWindows& w() { return platform->windows; }
  void Click(std::string_view button) { platform->desktop.Click(main, button); }
  bool MainVisible() { return w().Visible(main); }
  bool Icon() { return w().TrayIconShown(main); }
  WindowId main = kNoWindow;
};

// The main window's visibility and the notification-area icon through
// every way between them.
TEST(MainWindowCommands, TheWindowAndTheIconFollowTheirTable) {
  enum Step { Hide, HotKey, IconClick, IconOther };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool visible;
    bool icon;
  } cases[] = {
      {"at start", {}, true, false},
      {"隐藏窗口 hides into the notification area", {Hide}, false, true},
      {"a click on the icon brings the window back and removes it", {Hide, IconClick}, true, false},
      {"other mouse actions on the icon do nothing", {Hide, IconOther}, false, true},
      {"the hot key hides without an icon", {HotKey}, false, false},
      {"and shows again", {HotKey, HotKey}, true, false},
      {"the hot key after 隐藏窗口 shows the window and leaves the icon",
       {Hide, HotKey},
       true,
       true},
      {"a later click on the icon removes it", {Hide, HotKey, IconClick}, true, false},
  };
  for (const Case& c : cases) {
    Running t;
    for (Step s : c.steps) {
      switch (s) {
        case Hide: t.Click(选择框_隐藏窗口); break;
        case HotKey: OnHotKey(*t.program, kHotKeyId); break;
        case IconClick: OnTrayIcon(*t.program, t.main, TrayIconEvent::LeftButtonUp); break;
        case IconOther: OnTrayIcon(*t.program, t.main, TrayIconEvent::Other); break;
      }
    }
    EXPECT_EQ(t.MainVisible(), c.visible) << c.what;
    EXPECT_EQ(t.Icon(), c.icon) << c.what;
  }
}

TEST(MainWindowCommands, AnotherHotKeyIdentifierDoesNothing) {
  Running t;
  OnHotKey(*t.program, 1);
  EXPECT_TRUE(t.MainVisible());
}

TEST(MainWindowCommands, WithoutANotificationAreaHidingMinimisesInstead) {
  headless::Machine m;
  m.trayAvailable = false;
  Running t(m);
  t.Click(选择框_隐藏窗口);
  EXPECT_TRUE(t.MainVisible());
  EXPECT_TRUE(t.w().Get(t.main)->minimized);
  EXPECT_FALSE(t.Icon());
  // One press of the hot key brings the minimised window back; the next
  // hides it and the one after shows it, as anywhere.
  OnHotKey(*t.program, kHotKeyId);
  EXPECT_TRUE(t.MainVisible());
  EXPECT_FALSE(t.w().Get(t.main)->minimized);
  OnHotKey(*t.program, kHotKeyId);
  EXPECT_FALSE(t.MainVisible());
  OnHotKey(*t.program, kHotKeyId);
  EXPECT_TRUE(t.MainVisible());
  EXPECT_FALSE(t.w().Get(t.main)->minimized);
}

TEST(MainWindowCommands, CommandButtonsLookReleasedAfterEveryClick) {
  Running t;
  for (std::string_view button : {选择框_基本设置, 选择框_隐藏窗口, 选择框_关于}) {
    t.Click(button);
    EXPECT_FALSE(t.w().Checked(t.main, button)) << button;
  }
}

TEST(MainWindowCommands, TheAboutBoxHasFourLinesNoIconAndItsTitle) {
  Running t;
  t.Click(选择框_关于);
  t.Click(选择框_关于);
  const auto& shown = t.platform->messages.shown;
  ASSERT_EQ(shown.size(), 2u);
  for (const auto& box : shown) {
    EXPECT_EQ(box.title, "关于");
    EXPECT_EQ(box.icon, MessageIcon::None);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_TRUE(box.text.starts_with("Oriwen电子琴2.4版\r\n作者："));
    EXPECT_NE(box.text.find("\r\n我的邮箱是"), std::string::npos);
    EXPECT_TRUE(box.text.ends_with("\r\n如有什么问题，欢迎提出"));
    EXPECT_EQ(std::count(box.text.begin(), box.text.end(), '\n'), 3);
  }
  EXPECT_EQ(shown[0].text, shown[1].text);
}

TEST(MainWindowCommands, BasicSettingsStopsTheNotesAndOpensOneWindowOnly) {
  Running t;
  t.Click(选择框_基本设置);
  WindowId settings = t.program->settingsWindow.window;
  ASSERT_NE(settings, kNoWindow);
  t.platform->desktop.Press(27);  // a note sounds
  t.w().foreground = t.main;
  t.Midi().clear();
  t.Click(选择框_基本设置);
  EXPECT_EQ(t.program->settingsWindow.window, settings);
  EXPECT_EQ(t.w().Ids().size(), 2u);
  EXPECT_EQ(t.w().ForegroundWindow(), settings);
  EXPECT_EQ(t.Midi().size(), 768u);  // every note stopped, the held one too
}

TEST(MainWindowCommands, ShowingTheMainWindowShowsTheSettingsWindowHidingItTheWizard) {
  Running t;
  t.Click(选择框_基本设置);
  WindowId settings = t.program->settingsWindow.window;
  static const WindowLayout kWizard{"LayoutWizard", "向导", 400, 300, {}};
  static const WindowTable kWizardTable{kWizard, {}, {}, {}};
  t.program->wizard.window = OpenWindow(*t.program, kWizardTable, t.main, false);
  WindowId wizard = t.program->wizard.window;
  // The window layer may hide owned windows with their owner.
  t.w().Hide(settings);
  t.w().Hide(wizard);
  OnHotKey(*t.program, kHotKeyId);
  EXPECT_TRUE(t.w().Visible(wizard));
  EXPECT_FALSE(t.w().Visible(settings));
  OnHotKey(*t.program, kHotKeyId);
  EXPECT_TRUE(t.w().Visible(settings));
}

TEST(MainWindowCommands, EveryButtonExplainsItselfInABalloon) {
  Running t;
  for (std::string_view button : MainWindowToggleButtons()) {
    EXPECT_FALSE(t.w().Control(t.main, button)->toolTip.empty()) << button;
  }
  EXPECT_EQ(t.w().Control(t.main, 选择框_隐藏窗口)->toolTip,
            "单击隐藏窗口，如需重新显示请单击系统托盘区的图标");
}

}  // namespace
}  // namespace oriwen::testing
