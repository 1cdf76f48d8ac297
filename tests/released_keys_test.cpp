// A note that sounded stops when its key is let go, whatever window, hook or
// modifier the release meets (every row rests on release here).
#include <gtest/gtest.h>

#include <functional>

#include "key_capture_fixture.h"
#include "note_engine/note_engine.h"
#include "settings/play_settings.h"
#include "sounding_notes.h"

namespace oriwen::testing {
namespace {

constexpr int kA = 65;  // row 4: note 82 on channel 4
constexpr int kLeftAlt = 164;
constexpr int kLeftShift = 160;

struct Released : KeyCapture {
  Released() {
    for (auto& rest : play().rowRestOnRelease) rest = 1;
  }
  void Click(WindowId window, std::string_view control) { desktop().Click(window, control); }
  void OpenSettings() { Click(p().mainWindow, main_window::选择框_基本设置); }
  void OpenWizard() { Click(p().mainWindow, main_window::选择框_键位设置); }
  WindowId Wizard() { return p().wizard.window; }
  // Follows the MIDI sent so far; the notes started meanwhile.
  std::vector<SoundingNotes::Note> Follow() { return notes.Follow(Midi()); }

  SoundingNotes notes;
};

TEST(ReleasedKeys, ANoteStopsWhenItsKeyIsLetGoWhereverTheReleaseArrives) {
  struct Case {
    const char* name;
    std::function<void(Released&)> before;  // before A goes down
    std::function<void(Released&)> held;    // while A is held
    std::function<void(Released&)> after;   // after A is let go
  };
  auto nothing = [](Released&) {};
  const Case cases[] = {
      {"the settings window in front, Alt pressed and let go after the key",
       [](Released& r) { r.OpenSettings(); }, [](Released& r) { r.Press(kLeftAlt); },
       [](Released& r) { r.Release(kLeftAlt); }},
      {"background mode, another program in front, Alt pressed and let go after the key",
       [](Released& r) {
         r.ClickBackgroundToggle();
         r.FocusOtherProgram();
       },
       [](Released& r) { r.Press(kLeftAlt); }, [](Released& r) { r.Release(kLeftAlt); }},
      {"the wizard open, the key pressed in the main window and let go in the wizard",
       [](Released& r) {
         r.OpenWizard();
         r.FocusButton();
       },
       [](Released& r) { r.Focus(r.Wizard(), ""); }, nothing},
      {"the wizard open, the main window hidden while the key is held",
       [](Released& r) {
         r.OpenWizard();
         r.FocusButton();
       },
       [](Released& r) { OnHotKey(r.p(), kHotKeyId); }, nothing},
      {"the tonic changed while the key is held", nothing, [](Released& r) { r.play().tonic += 3; },
       nothing},
      {"the row moved while the key is held", nothing,
       [](Released& r) { r.play().rowPosition[3] -= 2; }, nothing},
      {"the row switched off while the key is held", nothing,
       [](Released& r) { r.play().rowEnabled[3] = 0; }, nothing},
  };
  for (const Case& c : cases) {
    Released r;
    ASSERT_TRUE(r.started);
    c.before(r);
    r.Follow();
    r.Press(kA);
    auto started = r.Follow();
    ASSERT_EQ(started.size(), 1u) << c.name;
    c.held(r);
    r.Follow();
    ASSERT_TRUE(r.notes.Sounds(started[0])) << c.name;
    r.Release(kA);
    c.after(r);
    r.Follow();
    EXPECT_TRUE(r.notes.Sounding().empty()) << c.name;
    // The key is up for the note engine too: its next press sounds again.
    EXPECT_TRUE(r.p().rows.downFlags[3][0] == 0) << c.name;
  }
}

TEST(ReleasedKeys, AModifierLetGoInTheWizardIsLetGoForTheMainWindowToo) {
  for (int modifier : {kLeftAlt, kLeftShift}) {
    Released r;
    ASSERT_TRUE(r.started);
    r.OpenWizard();
    r.FocusButton();
    r.Press(modifier);
    r.Focus(r.Wizard(), "");
    r.Release(modifier);
    r.FocusButton();
    r.Midi().clear();
    r.Tap(kA);
    // Plays, and plain: neither Alt nor Shift is still taken as held.
    EXPECT_EQ(r.Midi(), (std::vector<std::uint32_t>{On(4, 82), Off(4, 82), Off(4, 83)}))
        << modifier;
  }
}

TEST(ReleasedKeys, AReleaseTheRulesDropTouchesOnlyAKeyThatIsHeld) {
  Released r;
  ASSERT_TRUE(r.started);
  // Pressed and let go while Alt is held: nothing was played, nothing is sent.
  r.Press(kLeftAlt);
  r.Tap(kA);
  r.Release(kLeftAlt);
  // Let go in the wizard without being held: no note-off either.
  r.OpenWizard();
  r.Midi().clear();
  r.Tap(kA);
  EXPECT_TRUE(r.Midi().empty());
  EXPECT_EQ(r.ReceivedBy(r.Wizard()).size(), 2u);  // the wizard still gets its keys
}

}  // namespace
}  // namespace oriwen::testing
