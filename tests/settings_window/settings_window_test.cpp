#include "settings_window/settings_window.h"

#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"
#include "settings_window/settings_window_layout.h"
#include "tests/test_program.h"

namespace oriwen::testing {
namespace {

using namespace settings_window;

// A running program with the settings window open.
struct Open : TestProgram {
  explicit Open(headless::Machine m = {}) : TestProgram(std::move(m)) {}
  void Run(const std::string& settingsFile = "") {
    if (!settingsFile.empty()) WriteSettingsFile(settingsFile);
    ASSERT_TRUE(Start());
    OpenSettingsWindow(*program);
    window = program->settingsWindow.window;
    ASSERT_NE(window, kNoWindow);
  }
  headless::HeadlessWindows& w() { return platform->windows; }
  headless::HeadlessDesktop& desktop() { return platform->desktop; }
  std::string Preview(std::size_t row) { return w().Text(window, SettingsRows()[row - 1].preview); }
  std::size_t Count(const std::string& prefix) {
    return static_cast<std::size_t>(
        std::count_if(effects.begin(), effects.end(),
                      [&](const std::string& l) { return l.starts_with(prefix); }));
  }
  WindowId window = kNoWindow;
};

TEST(SettingsWindow, OpensOwnedByTheMainWindowWithItsClientSizeAndEveryOption) {
  Open t;
  t.Run("[其他]\r\n主音=3\r\n[乐器号]\r\n2=40\r\n");
  const auto* record = t.w().Get(t.window);
  EXPECT_EQ(record->title, "基本设置");
  EXPECT_EQ(record->owner, t.program->mainWindow);
  EXPECT_FALSE(record->modal);
  EXPECT_TRUE(record->visible);
  EXPECT_EQ(t.w().ClientSize(t.window), (Size{792, 352}));
  EXPECT_EQ(record->outer.left, 50);
  EXPECT_EQ(record->outer.top, 50);
  EXPECT_EQ(t.w().Selection(t.window, 组合框_主音), 3);
  EXPECT_EQ(t.w().Items(t.window, 组合框_主音).size(), 8u);
  EXPECT_EQ(t.w().Selection(t.window, 组合框_乐器号2), 40);
  EXPECT_EQ(t.w().Items(t.window, 组合框_灵敏度), (std::vector<std::string>{"低", "中", "高"}));
  EXPECT_EQ(t.w().Items(t.window, 组合框_滑行阻力), (std::vector<std::string>{"小", "中", "大"}));
  // Row 1 of the preset layout starts at 15 and holds 16 keys.
  EXPECT_EQ(t.w().GetScrollRange(t.window, 滚动条_音符位置1), (ScrollRange{1, 56}));
  EXPECT_EQ(t.w().ScrollPosition(t.window, 滚动条_音符位置1), 15);
  EXPECT_TRUE(t.w().Checked(t.window, 选择框_启用1));
  // Tool tips on the controls, the row's own for each row.
  EXPECT_EQ(t.w().Control(t.window, 滚动条_音符位置5)->toolTip, "拖动滑块来调整这排按键的音阶");
  EXPECT_EQ(t.w().Control(t.window, 标签_屏蔽空格键)->toolTip,
            "为了避免按住空格键升调时的麻烦，可以选择屏蔽空格键");
}

TEST(SettingsWindow, ARowOf25KeysScrollsTo47WhereItsLastKeyIsDoPlus10) {
  Open t;
  ASSERT_TRUE(t.Start());
  auto& row = t.program->rows;
  row.keys[0].clear();
  for (int code = 'A'; code < 'A' + 25; ++code) row.keys[0].push_back(code);
  row.downFlags[0].assign(25, 0);
  row.keys[1].clear();  // a row without keys
  row.downFlags[1].clear();
  OpenSettingsWindow(*t.program);
  t.window = t.program->settingsWindow.window;
  EXPECT_EQ(t.w().GetScrollRange(t.window, 滚动条_音符位置1), (ScrollRange{1, 47}));
  EXPECT_EQ(t.w().GetScrollRange(t.window, 滚动条_音符位置2), (ScrollRange{1, 72}));
  EXPECT_EQ(t.Preview(2), "\r\n");

  t.desktop().Scroll(t.window, 滚动条_音符位置1, 1);
  std::string labels;
  for (int c = 0; c < 25; ++c) {
    labels += "\xEF\xBC";  // the full-width capitals: U+FF21 ...
    labels += static_cast<char>(0xA1 + c);
    labels += "   ";
  }
  EXPECT_TRUE(t.Preview(1).starts_with(labels + "\r\nDo+0 Re+0 Mi+0 Fa+0 So+0 La+0 Xi+0 Do+1 "))
      << t.Preview(1);
  EXPECT_EQ(t.program->settings.rowPosition[0], 1);

  t.desktop().Scroll(t.window, 滚动条_音符位置1, 80);  // beyond: the bar keeps its range
  EXPECT_EQ(t.program->settings.rowPosition[0], 47);
  EXPECT_TRUE(t.Preview(1).ends_with(" Xi+9 Do+10 ")) << t.Preview(1);
}

TEST(SettingsWindow, MovingRowOnesBarChangesItsPreviewAndTheNotesAtOnce) {
  Open t;
  t.Run("[其他]\r\n主音=0\r\n[起键休止]\r\n1=1\r\n");
  // Row 1 of the preset layout: Esc F1 ... F12 PrtSc ScrLk Pause.
  EXPECT_EQ(t.Preview(1),
            "Esc  F1   F2   F3   F4   F5   F6   F7   F8   F9   F10  F11  F12  Prnt ScLk PsBk \r\n"
            "Do+2 Re+2 Mi+2 Fa+2 So+2 La+2 Xi+2 Do+3 Re+3 Mi+3 Fa+3 So+3 La+3 Xi+3 Do+4 Re+4 ");
  auto& desktop = t.desktop();
  desktop.Press(27);  // held through the move
  t.desktop().Scroll(t.window, 滚动条_音符位置1, 22);
  EXPECT_TRUE(
      t.Preview(1).ends_with("\r\nDo+3 Re+3 Mi+3 Fa+3 So+3 La+3 Xi+3 Do+4 Re+4 Mi+4 Fa+4 "
                             "So+4 La+4 Xi+4 Do+5 Re+5 "));
  t.Midi().clear();
  desktop.Release(27);
  desktop.Press(112);  // F1: the next key of row 1
  // Table entry 22 is C3 (36), 23 is D3 (38): rest-on-release stops the
  // note of the new position, and the one Esc started (24).
  EXPECT_EQ(t.Midi(), (std::vector<std::uint32_t>{Msg(0x81, 36), Msg(0x81, 37), Msg(0x81, 24),
                                                  Msg(0x91, 38, 127)}));
}

TEST(SettingsWindow, AnInstrumentIsSentAtOnceAndTheLastOneIsRefused) {
  Open t;
  t.Run();
  t.Midi().clear();
  t.desktop().Choose(t.window, 组合框_乐器号3, 40);
  t.desktop().Choose(t.window, 组合框_乐器号0, 7);
  EXPECT_EQ(t.Midi(), (std::vector<std::uint32_t>{Msg(0xC3, 41), Msg(0xC6, 8)}));
  EXPECT_EQ(t.program->settings.rowInstrument[2], 40);
  EXPECT_EQ(t.program->settings.mouseInstrument, 7);
  t.Midi().clear();
  t.desktop().Choose(t.window, 组合框_乐器号3, 126);
  EXPECT_TRUE(t.Midi().empty());  // the component has no program 128
  EXPECT_EQ(t.program->settings.rowInstrument[2], 126);
  t.desktop().Choose(t.window, 组合框_主音, 7);
  EXPECT_EQ(t.program->settings.tonic, 7);
  EXPECT_TRUE(t.Midi().empty());
}

TEST(SettingsWindow, EveryBoxStoresAtOnceAndTheLabelsTurnTheirBoxesOver) {
  Open t;
  t.Run();
  Settings& s = t.program->settings;
  struct Case {
    std::string_view control;
    std::int32_t* field;
  } cases[] = {
      {选择框_启用4, &s.rowEnabled[3]},           {选择框_可升调2, &s.rowMayRaise[1]},
      {选择框_起键休止5, &s.rowRestOnRelease[4]}, {选择框_起键休止0, &s.mouseRestOnRelease},
      {选择框_平滑切换, &s.smoothSwitch},         {选择框_沿轨迹滑行, &s.glideEnabled},
      {选择框_锁定键盘灯, &s.lockKeyLights},      {选择框_屏蔽空格键, &s.blockSpace},
  };
  for (const Case& c : cases) {
    std::int32_t before = *c.field;
    t.desktop().Click(t.window, c.control);
    EXPECT_EQ(*c.field, 1 - before) << c.control;
  }
  std::int32_t lights = s.lockKeyLights;
  t.desktop().Click(t.window, 标签_锁定键盘灯);
  EXPECT_EQ(s.lockKeyLights, 1 - lights);
  EXPECT_EQ(t.w().Checked(t.window, 选择框_锁定键盘灯), s.lockKeyLights == 1);
  t.desktop().Click(t.window, 标签_锁定键盘灯);
  EXPECT_EQ(s.lockKeyLights, lights);
  std::int32_t space = s.blockSpace;
  t.desktop().Click(t.window, 标签_屏蔽空格键);
  EXPECT_EQ(s.blockSpace, 1 - space);
}

// A clickable label turns its box over on the left button's press, as a
// notifying static control does on Windows; its release adds nothing.
TEST(SettingsWindow, ALeftPressOnEachClickableLabelTurnsItsBoxOver) {
  Open t;
  t.Run();
  for (auto [label, box] :
       {std::pair{标签_锁定键盘灯, 选择框_锁定键盘灯},
        std::pair{标签_屏蔽空格键, 选择框_屏蔽空格键}, std::pair{标签_Aero, 选择框_Aero}}) {
    bool before = t.w().Checked(t.window, box);
    t.desktop().Mouse(t.window, label, ControlEventKind::LeftDown, {4, 4});
    EXPECT_EQ(t.w().Checked(t.window, box), !before) << label << " on the press";
    t.desktop().Mouse(t.window, label, ControlEventKind::LeftUp, {4, 4});
    EXPECT_EQ(t.w().Checked(t.window, box), !before) << label << " on the release";
  }
  EXPECT_EQ(t.Count("window-drag"), 0u) << "a clickable label is no bare point";
}

// What a box or list stores is what it shows at the next opening, for every
// box and list of the layout (the glass option is written to the file on
// closing instead, and has its own test).
TEST(SettingsWindow, EveryBoxAndListShowsAtTheNextOpeningWhatItStored) {
  Open t;
  t.Run();
  auto reopen = [&] {
    CloseSettingsWindow(*t.program);
    OpenSettingsWindow(*t.program);
    t.window = t.program->settingsWindow.window;
  };
  for (const ControlSpec& c : SettingsWindowLayout().controls) {
    if (c.kind == ControlKind::CheckBox && c.name != 选择框_Aero) {
      // Over both states, so that a box never loaded shows wrong in one.
      for (int turn = 0; turn < 2; ++turn) {
        bool stored = !t.w().Checked(t.window, c.name);
        t.desktop().Click(t.window, c.name);
        reopen();
        EXPECT_EQ(t.w().Checked(t.window, c.name), stored) << c.name;
      }
    } else if (c.kind == ControlKind::ComboBox) {
      for (int item : {2, 0}) {
        t.desktop().Choose(t.window, c.name, item);
        reopen();
        EXPECT_EQ(t.w().Selection(t.window, c.name), item) << c.name;
      }
    }
  }
}

TEST(SettingsWindow, ClosingWritesOnlyTheGlassOptionAndStopsEveryNote) {
  Open t;
  t.Run("[其他]\r\n主音=2\r\n");  // no Aero扩展: the box opens ticked
  EXPECT_TRUE(t.w().Checked(t.window, 选择框_Aero));
  t.desktop().Click(t.window, 标签_Aero);
  t.desktop().Click(t.window, 选择框_启用1);  // kept in memory until the program ends
  t.effects.clear();
  t.Midi().clear();
  t.desktop().RequestClose(t.window);
  EXPECT_FALSE(t.w().Exists(t.window));
  EXPECT_EQ(t.program->settingsWindow.window, kNoWindow);
  EXPECT_EQ(t.Count("ini-write"), 1u);
  EXPECT_EQ(t.Count("ini-write [其他] Aero扩展=0"), 1u);
  EXPECT_EQ(t.Midi().size(), 768u);
  // The glass of this run stays as it was loaded.
  EXPECT_EQ(t.program->settings.aeroGlass, 1);

  // Opened again: the values chosen before, the box from the file.
  OpenSettingsWindow(*t.program);
  WindowId again = t.program->settingsWindow.window;
  EXPECT_FALSE(t.w().Checked(again, 选择框_Aero));
  EXPECT_FALSE(t.w().Checked(again, 选择框_启用1));
}

TEST(SettingsWindow, TheGlassOptionIsShownFromVersion6AndWrittenEvenWhenHidden) {
  for (int os : {5, 6}) {
    headless::Machine m;
    m.osMajorVersion = os;
    Open t(m);
    t.Run("[其他]\r\nAero扩展=1.00000001\r\n");
    EXPECT_EQ(t.w().ControlVisible(t.window, 选择框_Aero), os >= 6);
    EXPECT_EQ(t.w().ControlVisible(t.window, 标签_Aero), os >= 6);
    EXPECT_TRUE(t.w().Checked(t.window, 选择框_Aero)) << os;
    EXPECT_EQ(t.w().Get(t.window)->layered, os >= 6);
    t.effects.clear();
    CloseSettingsWindow(*t.program);
    EXPECT_EQ(t.Count("ini-write [其他] Aero扩展=1"), 1u);
  }
}

TEST(SettingsWindow, APressOnTheBackgroundOrADisabledLabelMovesTheWindow) {
  Open t;
  t.Run();
  t.effects.clear();
  t.desktop().Mouse(t.window, 标签_排3, ControlEventKind::LeftDown, {2, 2});
  t.desktop().WindowEvent(t.window, WindowEventKind::BackgroundLeftDown);
  std::string move = "window-drag window=" + std::to_string(t.window);
  EXPECT_EQ(t.Count(move), 2u);
  // The main window's own filter is not involved.
  EXPECT_EQ(t.Count("frame nc-button-down"), 0u);
}

TEST(SettingsWindow, TheMainWindowsDestructionClosesItToo) {
  Open t;
  t.Run();
  t.effects.clear();
  t.Close();
  ASSERT_FALSE(t.effects.empty());
  EXPECT_EQ(t.effects.front(), "ini-write [其他] Aero扩展=1");
  EXPECT_EQ(t.Count("window-destroyed"), 2u);
}

}  // namespace
}  // namespace oriwen::testing
