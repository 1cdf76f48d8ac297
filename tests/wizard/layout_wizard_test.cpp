#include "wizard/layout_wizard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/main_window_layout.h"
#include "app/program_settings.h"
#include "settings/option_settings.h"
#include "settings/settings_file.h"
#include "tests/key_capture_fixture.h"
#include "wizard/key_recording.h"
#include "wizard/preset_pictures.h"
#include "wizard/wizard_layout.h"

namespace oriwen::testing {
namespace {

using namespace wizard_window;
using E = ControlEventKind;

constexpr int kA = 65;
constexpr int kQ = 81;
constexpr int kLeftShift = 160;

// A started program whose keys and clicks come through the headless
// desktop, with the wizard opened by its button.
struct Wizard {
  explicit Wizard(const std::string& settingsFile = "", headless::Machine machine = {})
      : k(std::move(machine)) {
    if (!settingsFile.empty()) {
      k.t.WriteSettingsFile(settingsFile);
      LoadProgramSettings(k.p());
    }
  }
  Program& p() { return k.p(); }
  headless::HeadlessWindows& windows() { return k.t.platform->windows; }
  headless::HeadlessDesktop& desktop() { return k.desktop(); }
  WindowId w() { return p().wizard.window; }
  std::vector<std::string>& effects() { return k.t.effects; }

  void Open() {
    desktop().Click(p().mainWindow, main_window::选择框_键位设置);
    effects().clear();
    k.Midi().clear();
  }
  void Click(std::string_view control) { desktop().Click(w(), control); }
  void Next() { Click(选择框_下一步); }
  void Previous() { Click(选择框_上一步); }
  // From page 1 to page 4 by the custom layout.
  void ToRecording(bool clearRows = false) {
    Open();
    Next();
    Click(单选框_键盘预设_自定义);
    Next();
    if (clearRows) Click(选择框_清空现有设置);
    Next();
  }
  void PressRowBox(int row) { desktop().Mouse(w(), RowBox(row), E::LeftDown, {4, 4}); }
  void Tap(int code, bool extended = false) { k.Tap(code, extended); }
  bool Visible(std::string_view control) { return windows().ControlVisible(w(), control); }
  std::string Text(std::string_view control) { return windows().Text(w(), control); }
  // The page controls shown are exactly those of `page`.
  bool ShowsPage(int page) {
    for (int other = 1; other <= 5; ++other) {
      for (std::string_view control : WizardPageControls(other)) {
        std::span<const std::string_view> shown = WizardPageControls(page);
        bool wanted = std::find(shown.begin(), shown.end(), control) != shown.end();
        if (Visible(control) != wanted) return false;
      }
    }
    return true;
  }
  int Count(std::string_view prefix) {
    return static_cast<int>(std::count_if(effects().begin(), effects().end(),
                                          [&](const auto& e) { return e.rfind(prefix, 0) == 0; }));
  }
  std::vector<std::string> Writes() {
    std::vector<std::string> writes;
    for (const std::string& e : effects()) {
      if (e.rfind("ini-write", 0) == 0) writes.push_back(e);
    }
    return writes;
  }

  KeyCapture k;
};

TEST(LayoutWizard, OpensModalOnPage1AfterStoppingEveryNote) {
  Wizard z;
  ASSERT_TRUE(z.k.started);
  z.desktop().Click(z.p().mainWindow, main_window::选择框_键位设置);
  ASSERT_NE(z.w(), kNoWindow);
  EXPECT_FALSE(z.windows().Checked(z.p().mainWindow, main_window::选择框_键位设置));
  EXPECT_EQ(z.k.Midi(), EveryNoteOff()) << "nothing is sent after the note-offs";
  EXPECT_EQ(z.windows().ClientSize(z.w()), (Size{655, 384}));
  EXPECT_TRUE(z.windows().Get(z.w())->modal);
  EXPECT_FALSE(z.windows().Get(z.p().mainWindow)->enabled);
  EXPECT_EQ(z.windows().ForegroundWindow(), z.w());
  EXPECT_EQ(z.p().wizard.page, 1);
  EXPECT_TRUE(z.ShowsPage(1));
  EXPECT_TRUE(z.windows().Enabled(z.w(), 选择框_上一步));
  EXPECT_EQ(z.Text(标签_文本显示1),
            std::string(kWizardWelcomeText) + std::string(kWizardWelcomeEnd));
  EXPECT_FALSE(z.Visible(画板1));
  EXPECT_EQ(z.windows().Place(z.w(), 画板2), (Rect{8, 136, 614, 283}));
}

TEST(LayoutWizard, EveryMoveOfThePageTableAndClosingWritesNothing) {
  Wizard z;
  z.Open();
  z.Previous();  // page 1: nothing
  EXPECT_EQ(z.p().wizard.page, 1);
  EXPECT_TRUE(z.windows().Enabled(z.w(), 选择框_上一步));
  struct Step {
    void (Wizard::*action)();
    int page;
    bool previousEnabled;
  };
  const Step steps[] = {
      {&Wizard::Next, 2, true}, {&Wizard::Previous, 1, false}, {&Wizard::Next, 2, true},
      {nullptr, 2, true},  // custom chosen
      {&Wizard::Next, 3, true}, {&Wizard::Previous, 2, true},  {&Wizard::Next, 3, true},
      {&Wizard::Next, 4, true}, {&Wizard::Previous, 3, true},  {&Wizard::Next, 4, true},
  };
  for (const Step& s : steps) {
    if (s.action) {
      (z.*s.action)();
    } else {
      z.Click(单选框_键盘预设_自定义);
    }
    EXPECT_EQ(z.p().wizard.page, s.page);
    EXPECT_TRUE(z.ShowsPage(s.page)) << "page " << s.page;
    EXPECT_EQ(z.windows().Enabled(z.w(), 选择框_上一步), s.previousEnabled) << "page " << s.page;
    EXPECT_EQ(z.k.t.platform->hooks.Installed(HookKind::WizardLowLevelKeyboard), s.page == 4);
    for (std::string_view b : {选择框_上一步, 选择框_下一步, 选择框_返回关闭}) {
      EXPECT_FALSE(z.windows().Checked(z.w(), b)) << b << " stays released";
    }
  }
  z.Click(选择框_返回关闭);
  EXPECT_EQ(z.p().wizard.window, kNoWindow);
  EXPECT_FALSE(z.k.t.platform->hooks.Installed(HookKind::WizardLowLevelKeyboard));
  EXPECT_TRUE(z.windows().Get(z.p().mainWindow)->enabled);
  EXPECT_TRUE(z.Writes().empty());
}

TEST(LayoutWizard, TheCloseBoxOnPage4RemovesTheHookAndWritesNothing) {
  Wizard z;
  z.ToRecording();
  z.k.t.platform->desktop.RequestClose(z.w());
  EXPECT_EQ(z.p().wizard.window, kNoWindow);
  EXPECT_FALSE(z.k.t.platform->hooks.Installed(HookKind::WizardLowLevelKeyboard));
  EXPECT_TRUE(z.Writes().empty());
}

TEST(LayoutWizard, BackgroundModeAddsAParagraphAndLeavingPage1SwitchesItOffForGood) {
  Wizard z;
  z.k.ClickBackgroundToggle();
  ASSERT_TRUE(z.k.t.platform->hooks.Installed(HookKind::LowLevelKeyboard));
  z.Open();
  const std::string welcome = std::string(kWizardWelcomeText) + std::string(kWizardBackgroundNote) +
                              std::string(kWizardWelcomeEnd);
  EXPECT_EQ(z.Text(标签_文本显示1), welcome);
  z.Next();
  EXPECT_FALSE(z.k.t.platform->hooks.Installed(HookKind::LowLevelKeyboard));
  EXPECT_FALSE(z.windows().Checked(z.p().mainWindow, main_window::选择框_可后台));
  z.Previous();
  z.Next();
  EXPECT_FALSE(z.k.t.platform->hooks.Installed(HookKind::LowLevelKeyboard));
  EXPECT_EQ(z.Text(标签_文本显示1), welcome) << "the text is not rebuilt";
}

TEST(LayoutWizard, ThePresetReadAtStartIsPreselectedWithItsPicture) {
  struct Case {
    const char* value;
    std::string_view radio;
    int picture;  // 0: the cleared preview
  } cases[] = {{"0", 单选框_键盘预设_自定义, 0},
               {"1", 单选框_键盘预设1, 1},
               {"2", 单选框_键盘预设2, 2},
               {"5", 单选框_键盘预设1, 1}};
  for (const Case& c : cases) {
    Wizard z(std::string("[键组]\r\n使用预定=") + c.value + "\r\n");
    z.Open();
    for (std::string_view radio : {单选框_键盘预设1, 单选框_键盘预设2, 单选框_键盘预设_自定义}) {
      EXPECT_EQ(z.windows().Checked(z.w(), radio), radio == c.radio) << c.value << " " << radio;
    }
    const PixelSurface& shown = z.windows().Control(z.w(), 画板)->shown;
    if (c.picture == 0) {
      EXPECT_TRUE(std::all_of(shown.pixels.begin(), shown.pixels.end(), [&](Pixel px) {
        return px == PixelOf(z.windows().Background(z.w()));
      })) << c.value;
    } else {
      EXPECT_EQ(shown.pixels, PresetPicture(z.p(), c.picture).pixels) << c.value;
    }
  }
}

TEST(LayoutWizard, ALabelChoosesItsRadioButtonAsTheButtonItselfDoes) {
  Wizard z;
  z.Open();
  z.Next();
  z.Click(标签_键盘预设2);
  EXPECT_TRUE(z.windows().Checked(z.w(), 单选框_键盘预设2));
  EXPECT_FALSE(z.windows().Checked(z.w(), 单选框_键盘预设1));
  EXPECT_EQ(z.windows().Control(z.w(), 画板)->shown.pixels, PresetPicture(z.p(), 2).pixels);
  z.Click(标签_键盘预设_自定义);
  EXPECT_TRUE(z.windows().Checked(z.w(), 单选框_键盘预设_自定义));
  EXPECT_FALSE(z.windows().Checked(z.w(), 单选框_键盘预设2));
  // The two small boxes' captions toggle them.
  z.Next();
  z.Click(标签_清空现有设置);
  EXPECT_TRUE(z.windows().Checked(z.w(), 选择框_清空现有设置));
  z.Click(标签_清空现有设置);
  EXPECT_FALSE(z.windows().Checked(z.w(), 选择框_清空现有设置));
}

// The captions of the radio buttons and small boxes answer the left
// button's press, as a notifying static control does on Windows.
TEST(LayoutWizard, ALeftPressOnACaptionTurnsItsBoxOver) {
  Wizard z;
  z.Open();
  z.Next();
  struct Case {
    std::string_view label;
    std::string_view box;
    bool checked;
  } page2[] = {{标签_键盘预设2, 单选框_键盘预设2, true},
               {标签_键盘预设_自定义, 单选框_键盘预设_自定义, true},
               {标签_键盘预设1, 单选框_键盘预设1, true}};
  for (const Case& c : page2) {
    z.desktop().Mouse(z.w(), c.label, E::LeftDown, {4, 4});
    EXPECT_EQ(z.windows().Checked(z.w(), c.box), c.checked) << c.label;
    z.desktop().Mouse(z.w(), c.label, E::LeftUp, {4, 4});
  }
  auto turnsOver = [&](std::string_view label, std::string_view box) {
    bool before = z.windows().Checked(z.w(), box);
    for (bool checked : {!before, before}) {
      z.desktop().Mouse(z.w(), label, E::LeftDown, {4, 4});
      EXPECT_EQ(z.windows().Checked(z.w(), box), checked) << label << " on the press";
      z.desktop().Mouse(z.w(), label, E::LeftUp, {4, 4});
      EXPECT_EQ(z.windows().Checked(z.w(), box), checked) << label << " on the release";
    }
  };
  z.Click(单选框_键盘预设_自定义);
  z.Next();  // page 3
  turnsOver(标签_清空现有设置, 选择框_清空现有设置);
  z.Previous();
  z.Click(单选框_键盘预设1);
  z.Next();  // saved: page 5
  ASSERT_EQ(z.p().wizard.page, 5);
  turnsOver(标签_重新启动程序, 选择框_重新启动程序);
  EXPECT_EQ(z.Count("window-drag"), 0) << "a caption is no bare point";
}

TEST(LayoutWizard, APressOnABarePointOrAStillTextDragsTheWindow) {
  Wizard z;
  z.Open();
  z.desktop().Mouse(z.w(), 标签_文本显示1, E::LeftDown, {10, 10});
  EXPECT_EQ(z.Count("window-drag window=" + std::to_string(z.w())), 1);
  z.Next();
  z.desktop().Mouse(z.w(), 画板, E::LeftDown, {10, 10});
  EXPECT_EQ(z.Count("window-drag"), 1) << "the preview is no bare point";
}

// --- recording ---

TEST(KeyRecording, PageFourStartsFromTheCurrentRowsOrFromEmptyOnes) {
  for (bool clear : {false, true}) {
    Wizard z;
    z.ToRecording(clear);
    for (int row = 1; row <= 5; ++row) {
      std::size_t count = clear ? 0 : z.p().rows.keys[static_cast<std::size_t>(row - 1)].size();
      EXPECT_EQ(z.Text(RowBox(row)), RowBoxText(z.p(), row));
      EXPECT_NE(z.Text(RowBox(row)).find("已记录" + std::to_string(count) + "个）"),
                std::string::npos);
    }
    EXPECT_EQ(z.p().wizard.selectedRow, 1);
    EXPECT_TRUE(z.Visible(标签_按键提示));
    EXPECT_TRUE(z.Visible(按钮_清空按键数据));
  }
}

TEST(KeyRecording, SelectingARowMovesThePromptAndColoursItsBox) {
  Wizard z;
  z.ToRecording();
  z.PressRowBox(3);
  EXPECT_EQ(z.p().wizard.selectedRow, 3);
  EXPECT_EQ(z.windows().Place(z.w(), 标签_按键提示), (Rect{224, 152, 512, 168}));
  EXPECT_EQ(z.windows().Place(z.w(), 按钮_清空按键数据), (Rect{512, 152, 624, 168}));
  for (int row = 1; row <= 5; ++row) {
    Colour expected = row == 3 ? Rgb(255, 255, 128) : z.windows().Background(z.w());
    EXPECT_EQ(z.windows().Control(z.w(), RowBox(row))->background, expected) << row;
  }
  EXPECT_EQ(z.Text(编辑框_按键显示), RowLabelText(z.p().keyNames, z.p().rows.keys[2]));
}

TEST(KeyRecording, UnderTheHookAKeyIsRecordedOnceOnReleaseIntoTheSelectedRow) {
  Wizard z;
  z.ToRecording(/*clearRows=*/true);
  z.PressRowBox(2);
  z.windows().focusedControl = std::string(按钮_清空按键数据);  // focus anywhere in the wizard
  z.k.Press(kA);
  z.k.Press(kA);  // auto-repeat
  EXPECT_TRUE(z.p().wizard.recordedRows[1].empty()) << "nothing before the release";
  z.k.Release(kA);
  z.Tap(13, /*extended=*/true);
  z.Tap(13);
  EXPECT_EQ(z.p().wizard.recordedRows[1], (std::vector<std::int32_t>{kA, -13, 13}));
  EXPECT_EQ(z.Count("sound-played bytes=1416"), 3);
  EXPECT_EQ(z.Text(RowBox(2)), "单击此处设置第二排（已记录3个）");
  EXPECT_EQ(z.Text(编辑框_按键显示), "Ａ   REnt LEnt ");
  // Another program in front: nothing.
  z.k.FocusOtherProgram();
  z.Tap(kQ);
  EXPECT_EQ(z.p().wizard.recordedRows[1].size(), 3u);
  EXPECT_TRUE(z.k.Midi().empty()) << "recording plays no note";
}

TEST(KeyRecording, AReleaseWhosePressWentElsewhereIsNotRecorded) {
  // With the hook, and through a focused row box without it: the Enter that
  // closed one of the wizard's own message boxes (or a key pressed in
  // another program) comes back to the wizard as a release only.
  for (bool hook : {true, false}) {
    headless::Machine m;
    if (!hook) m.failingHooks = {HookKind::WizardLowLevelKeyboard};
    Wizard z("", m);
    z.k.t.platform->messages.scriptedAnswers = {MessageAnswer::Ignore};
    z.ToRecording(/*clearRows=*/true);
    z.PressRowBox(2);
    z.k.Release(13);  // the box took the press
    z.k.FocusOtherProgram();
    z.k.Press(kQ);
    z.k.Focus(z.w(), std::string(RowBox(2)));
    z.k.Release(kQ);
    EXPECT_TRUE(z.p().wizard.recordedRows[1].empty()) << "hook " << hook;
    z.Tap(13);
    z.Tap(kQ);
    EXPECT_EQ(z.p().wizard.recordedRows[1], (std::vector<std::int32_t>{13, kQ})) << "hook " << hook;
  }
}

TEST(KeyRecording, AnUnsupportedKeyOverAFocusedRowBoxIsToldTwiceUnderTheHook) {
  Wizard z;
  z.ToRecording(true);
  z.PressRowBox(1);
  z.Tap(kLeftShift);
  std::vector<std::string> tips;
  for (const std::string& e : z.effects()) {
    if (e.rfind("balloon", 0) == 0) tips.push_back(e.substr(e.find("text=")));
  }
  EXPECT_EQ(tips, (std::vector<std::string>{"text=按下的键代码是160，该键不支持",
                                            "text=按下的键代码是16，该键不支持"}));
  EXPECT_EQ(z.Count("beep"), 2);
  EXPECT_TRUE(z.p().wizard.recordedRows[0].empty());
}

TEST(KeyRecording, The26thKeyIsRefusedAndAFullCopiedRowTakesNoMore) {
  Wizard z;
  z.p().rows.keys[1].assign(30, kQ);  // a settings file may give up to 35
  z.ToRecording();
  z.PressRowBox(1);
  std::size_t before = z.p().wizard.recordedRows[0].size();
  for (std::size_t i = before; i < kMostRecordedKeys; ++i) z.Tap(kA);
  EXPECT_EQ(z.p().wizard.recordedRows[0].size(), kMostRecordedKeys);
  z.effects().clear();
  z.Tap(kA);
  EXPECT_EQ(z.p().wizard.recordedRows[0].size(), kMostRecordedKeys);
  EXPECT_EQ(z.Count("balloon"), 1);
  EXPECT_EQ(z.Count("beep"), 1);
  EXPECT_EQ(z.Count("sound-played"), 0);
  EXPECT_TRUE(std::any_of(z.effects().begin(), z.effects().end(),
                          [](const std::string& e) { return e.ends_with("text=位置已满"); }));
  z.PressRowBox(2);
  z.Tap(kA);
  EXPECT_EQ(z.p().wizard.recordedRows[1].size(), 30u);
}

TEST(KeyRecording, ClearingARowEmptiesItAndKeepsTheOthers) {
  Wizard z;
  z.ToRecording();
  z.PressRowBox(4);
  z.Click(按钮_清空按键数据);
  EXPECT_TRUE(z.p().wizard.recordedRows[3].empty());
  EXPECT_EQ(z.Text(RowBox(4)), "单击此处设置第四排（已记录0个）");
  EXPECT_EQ(z.Text(编辑框_按键显示), "");
  EXPECT_EQ(z.p().wizard.recordedRows[2], z.p().rows.keys[2]);
}

TEST(KeyRecording, WithoutTheHookOnlyTheFocusedRowBoxRecords) {
  headless::Machine m;
  m.failingHooks = {HookKind::WizardLowLevelKeyboard};
  Wizard z("", m);
  z.k.t.platform->messages.scriptedAnswers = {MessageAnswer::Retry, MessageAnswer::Ignore};
  z.ToRecording(true);
  ASSERT_EQ(z.p().wizard.page, 4);
  EXPECT_EQ(z.k.t.platform->messages.shown.size(), 2u) << "asked again after Retry";
  EXPECT_EQ(z.k.t.platform->messages.shown[0].text, kHookFailedText);
  EXPECT_EQ(z.k.t.platform->messages.shown[0].buttons, MessageButtons::AbortRetryIgnore);
  z.Tap(kA);  // the window itself has the focus
  EXPECT_TRUE(z.p().wizard.recordedRows[0].empty());
  z.PressRowBox(3);
  z.windows().focusedControl = std::string(RowBox(5));  // focus moved on (Tab)
  z.Tap(kA);
  EXPECT_EQ(z.p().wizard.recordedRows[4], (std::vector<std::int32_t>{kA}))
      << "into the focused box's row, not the selected one";
  z.Click(按钮_清空按键数据);
  z.Tap(kQ);
  EXPECT_TRUE(z.p().wizard.recordedRows[2].empty()) << "the button has the focus";
  z.Tap(kLeftShift);
  z.PressRowBox(3);
  z.Tap(kLeftShift);
  EXPECT_EQ(z.Count("balloon"), 1) << "only over a row box, as 16";
  z.Click(选择框_上一步);  // nothing to remove
  EXPECT_EQ(z.Count("hook-remove"), 0);
}

TEST(KeyRecording, AbortEndsOnTheFailurePage) {
  headless::Machine m;
  m.failingHooks = {HookKind::WizardLowLevelKeyboard};
  Wizard z("", m);
  z.ToRecording();
  EXPECT_EQ(z.p().wizard.page, 5);
  EXPECT_EQ(z.Text(标签_文本显示5), kWizardFailedText);
  EXPECT_EQ(z.Text(选择框_返回关闭), "关闭(&C)");
  EXPECT_FALSE(z.Visible(选择框_重新启动程序));
  EXPECT_TRUE(z.Visible(标签_重新启动程序));
  EXPECT_FALSE(z.windows().Enabled(z.w(), 选择框_上一步));
  EXPECT_FALSE(z.windows().Enabled(z.w(), 选择框_下一步));
}

TEST(KeyClickSound, IsAShortMonoPcmWaveWithAFactChunk) {
  std::span<const std::uint8_t> s = KeyClickSound();
  ASSERT_EQ(s.size(), 1416u);
  auto u32 = [&](std::size_t at) {
    return std::uint32_t{s[at]} | std::uint32_t{s[at + 1]} << 8 | std::uint32_t{s[at + 2]} << 16 |
           std::uint32_t{s[at + 3]} << 24;
  };
  auto u16 = [&](std::size_t at) { return std::uint32_t{s[at]} | std::uint32_t{s[at + 1]} << 8; };
  auto tag = [&](std::size_t at) {
    return std::string(s.begin() + static_cast<long>(at), s.begin() + static_cast<long>(at) + 4);
  };
  EXPECT_EQ(tag(0), "RIFF");
  EXPECT_EQ(u32(4), 1408u);
  EXPECT_EQ(tag(8), "WAVE");
  EXPECT_EQ(tag(12), "fmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1u);      // PCM
  EXPECT_EQ(u16(22), 1u);      // mono
  EXPECT_EQ(u32(24), 22050u);  // rate
  EXPECT_EQ(u32(28), 44100u);
  EXPECT_EQ(u16(32), 2u);
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(tag(36), "fact");
  EXPECT_EQ(u32(44), 680u);
  EXPECT_EQ(tag(48), "data");
  EXPECT_EQ(u32(52), 1360u);
  bool sounds = false;
  for (std::size_t i = 56; i < s.size(); i += 2) sounds = sounds || u16(i) != 0;
  EXPECT_TRUE(sounds);
}

TEST(PresetPictures, ColoursFollowTheLayoutAndTheTwoKeyboardsDifferInBackslashAndEnter) {
  struct Case {
    std::int32_t code;
    KeyUse one, two;
  } cases[] = {{9, KeyUse::BackgroundOnly, KeyUse::BackgroundOnly},   // Tab
               {44, KeyUse::BackgroundOnly, KeyUse::BackgroundOnly},  // Print Screen
               {kA, KeyUse::Usable, KeyUse::Usable},
               {13, KeyUse::Unusable, KeyUse::Usable},  // Enter
               {220, KeyUse::Usable, KeyUse::Usable},
               {0, KeyUse::Unusable, KeyUse::Unusable},  // Ctrl, Win, Alt, space, menu, Shift
               {96, KeyUse::Unusable, KeyUse::Unusable}};
  for (const Case& c : cases) {
    EXPECT_EQ(PresetKeyUse(1, c.code), c.one) << c.code;
    EXPECT_EQ(PresetKeyUse(2, c.code), c.two) << c.code;
  }
  auto find = [](int preset, std::int32_t code) {
    std::vector<PicturedKey> keys;
    for (const PicturedKey& k : PresetKeyboardKeys(preset)) {
      if (k.code == code) keys.push_back(k);
    }
    return keys;
  };
  // Keyboard 1: backslash in the digit row, Enter two rows high; keyboard 2:
  // a wide backslash ending the Q row, Enter one row high.
  EXPECT_EQ(find(1, 220).at(0).y, 6);
  EXPECT_EQ(find(2, 220).at(0).y, 10);
  EXPECT_GT(find(2, 220).at(0).width, 4);
  auto rows = [](const std::vector<PicturedKey>& parts) {
    int top = 99, bottom = 0;
    for (const PicturedKey& k : parts) {
      top = std::min(top, k.y);
      bottom = std::max(bottom, k.y + k.height);
    }
    return (bottom - top) / 4;
  };
  EXPECT_EQ(rows(find(1, 13)), 2);
  EXPECT_EQ(rows(find(2, 13)), 1);
  Wizard z;
  EXPECT_EQ(PresetPicture(z.p(), 1).width, 606);
  EXPECT_EQ(PresetPicture(z.p(), 2).height, 147);
  EXPECT_NE(PresetPicture(z.p(), 1).pixels, PresetPicture(z.p(), 2).pixels);
}

// --- saving ---

std::string ReadSettings(Wizard& z) { return z.k.t.SettingsFileBytes(); }

TEST(LayoutSaving, Preset2WritesOnlyItsNumberAndEndsOnTheSuccessPage) {
  Wizard z("[键组]\r\n使用预定=1\r\n第一排=81\r\n");
  z.Open();
  z.Next();
  z.Click(单选框_键盘预设2);
  z.Next();
  EXPECT_EQ(z.Writes(), (std::vector<std::string>{"ini-write [键组] 使用预定=2"}));
  EXPECT_EQ(z.p().wizard.page, 5);
  EXPECT_TRUE(z.ShowsPage(5));
  EXPECT_EQ(z.Text(标签_文本显示5), kWizardSavedText);
  EXPECT_EQ(z.Text(选择框_返回关闭), "完成(&F)");
  EXPECT_EQ(z.p().options.presetLayout, 1) << "nothing in memory changes";
  // Finish without the restart closes only the wizard.
  z.Click(选择框_返回关闭);
  EXPECT_EQ(z.p().wizard.window, kNoWindow);
  EXPECT_NE(z.p().mainWindow, kNoWindow);
}

TEST(LayoutSaving, AKeyTwiceIsRefusedAndRecordingGoesOn) {
  for (bool sameRow : {false, true}) {
    Wizard z;
    z.ToRecording(true);
    z.PressRowBox(1);
    z.Tap(kA);
    if (!sameRow) z.PressRowBox(3);
    z.Tap(kA);
    z.Next();
    ASSERT_EQ(z.k.t.platform->messages.shown.size(), 1u);
    EXPECT_EQ(z.k.t.platform->messages.shown[0].text, "按键不得重复，请重新设置。");
    EXPECT_EQ(z.k.t.platform->messages.shown[0].title, "出错");
    EXPECT_EQ(z.p().wizard.page, 4);
    EXPECT_TRUE(z.k.t.platform->hooks.Installed(HookKind::WizardLowLevelKeyboard));
    EXPECT_TRUE(z.Writes().empty());
  }
}

TEST(LayoutSaving, ACustomLayoutIsWrittenWholeAndPlaysOnlyAfterTheRestart) {
  Wizard z;
  auto before = z.p().rows.keys;
  z.ToRecording(true);
  z.PressRowBox(1);
  z.Tap(kQ);
  z.Tap(87);
  z.PressRowBox(4);
  z.Tap(13, true);
  z.Next();
  EXPECT_EQ(z.Writes(), (std::vector<std::string>{
                            "ini-write [键组] 使用预定=0", "ini-write [键组] 第一排=81,87",
                            "ini-write [键组] 第二排=", "ini-write [键组] 第三排=",
                            "ini-write [键组] 第四排=-13", "ini-write [键组] 第五排="}));
  EXPECT_FALSE(z.k.t.platform->hooks.Installed(HookKind::WizardLowLevelKeyboard));
  EXPECT_EQ(z.p().rows.keys, before);
  EXPECT_TRUE(z.ShowsPage(5));
  // Finish with the restart: this instance lets the next one in and goes.
  z.Click(选择框_重新启动程序);
  z.effects().clear();
  z.Click(选择框_返回关闭);
  EXPECT_EQ(z.Count("program-started " + z.k.t.machine.programDirectory + "\\Oriwen.exe"), 1);
  EXPECT_EQ(z.p().mainWindow, kNoWindow);
  EXPECT_TRUE(z.k.t.platform->process.loopEnded);
  EXPECT_TRUE(z.k.t.machine.namedTokens.empty()) << "the single-instance token is released";
  // The next start plays the new rows; the settings saved at exit left them.
  TestProgram next(z.k.t.machine);
  ASSERT_TRUE(next.Start());
  EXPECT_EQ(next.program->rows.keys[0], (std::vector<std::int32_t>{81, 87}));
  EXPECT_EQ(next.program->rows.keys[3], (std::vector<std::int32_t>{-13}));
  EXPECT_TRUE(next.program->rows.keys[1].empty());
}

TEST(LayoutSaving, FiveEmptyRowsAreSavedAndThenNoKeyPlays) {
  Wizard z;
  z.ToRecording(/*clearRows=*/true);
  z.Next();
  EXPECT_EQ(z.Writes().size(), 6u);
  EXPECT_EQ(z.Text(标签_文本显示5), kWizardSavedText);
  z.k.t.Close();
  headless::Machine later = z.k.t.machine;
  later.namedTokens.clear();  // the process has ended
  KeyCapture next(later);
  ASSERT_TRUE(next.started);
  for (const auto& row : next.p().rows.keys) EXPECT_TRUE(row.empty());
  next.Tap(kA);
  EXPECT_TRUE(next.Midi().empty());
}

TEST(LayoutSaving, AReadOnlySettingsFileEndsOnTheFailurePage) {
  for (bool custom : {false, true}) {
    Wizard z("[键组]\r\n使用预定=1\r\n");
    std::filesystem::permissions(z.k.t.SettingsPath(), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
    const std::string file = ReadSettings(z);
    if (custom) {
      z.ToRecording();
    } else {
      z.Open();
      z.Next();
    }
    z.Next();
    ASSERT_EQ(z.k.t.platform->messages.shown.size(), 1u) << custom;
    EXPECT_EQ(z.k.t.platform->messages.shown[0].text, "保存配置时出错");
    EXPECT_EQ(z.Writes().size(), 1u) << "the rows are not written after a failed 使用预定";
    EXPECT_EQ(z.Text(标签_文本显示5), kWizardFailedText);
    EXPECT_FALSE(z.Visible(选择框_重新启动程序));
    EXPECT_EQ(ReadSettings(z), file);
    std::filesystem::permissions(z.k.t.SettingsPath(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
}

}  // namespace
}  // namespace oriwen::testing
