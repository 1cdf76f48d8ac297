// Random walks of keys, modifiers, focus and windows through the whole
// program on the headless desktop. What sounds is read from the MIDI sent
// alone; with every row resting on release, no note may outlive the key
// that started it, and every walk ends with nothing sounding.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>

#include "key_capture_fixture.h"
#include "settings/play_settings.h"
#include "sounding_notes.h"

namespace oriwen::testing {
namespace {

using Note = SoundingNotes::Note;

// Keys of every row of the first preset, one key in no row, and keys that
// are in a row of the second preset only.
constexpr int kKeys[] = {112, 113, 27, 49, 50, 192, 81, 87, 219, 65, 83, 222, 90, 88, 191, 96, 13};
// Left and right Shift, Alt and Ctrl, and the space bar.
constexpr int kModifiers[] = {160, 161, 164, 165, 32, 162, 163};

class KeyWalk {
 public:
  explicit KeyWalk(unsigned seed) : rng_(seed) {
    for (auto& rest : k_.play().rowRestOnRelease) rest = 1;
  }
  bool Started() const { return k_.started; }

  void Step() {
    std::size_t roll = Pick(100);
    if (roll < 33) {
      PressKey(kKeys[Pick(std::size(kKeys))]);
    } else if (roll < 61) {
      if (!heldKeys_.empty()) ReleaseKey(Any(heldKeys_));
    } else if (roll < 76) {
      // Ctrl (every note off) less often than the others.
      int m = kModifiers[Pick(Pick(10) == 0 ? 7 : 5)];
      Do(heldModifiers_.count(m) ? "release " : "press ", m,
         [&] { heldModifiers_.count(m) ? Release(m) : Press(m); });
    } else if (roll < 86) {
      Refocus();
    } else if (roll < 92) {
      // Each closing of the settings window saves the settings: seldom.
      ChangeWindows();
    } else {
      ChangeSettings();
    }
  }

  // Lets go of everything held, as a player does at the end.
  void LetGoOfEverything() {
    while (!heldKeys_.empty()) ReleaseKey(*heldKeys_.begin());
    while (!heldModifiers_.empty()) {
      int m = *heldModifiers_.begin();
      Do("release ", m, [&] { Release(m); });
    }
  }

  std::size_t events = 0;
  std::size_t notesStarted = 0;
  std::vector<std::string> stuck;  // a line per note that outlived its key
  const std::set<Note>& Sounding() const { return notes_.Sounding(); }

 private:
  std::size_t Pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }
  template <typename Set>
  int Any(const Set& set) {
    auto it = set.begin();
    std::advance(it, static_cast<long>(Pick(set.size())));
    return *it;
  }
  Program& p() { return k_.p(); }
  headless::HeadlessWindows& windows() { return k_.t.platform->windows; }

  void Press(int code) { k_.Press(code); }
  void Release(int code) { k_.Release(code); }

  // Runs one event, remembers it for the report and follows what sounds;
  // notes started go to the keys held down now.
  template <typename F>
  void Do(const char* what, int code, F&& event) {
    ++events;
    std::ostringstream line;
    line << what << code;
    recent_[events % recent_.size()] = line.str();
    event();
    k_.t.effects.clear();
    for (const Note& n : notes_.Follow(k_.Midi())) {
      ++notesStarted;
      startedBy_[lastPressed_].insert(n);
    }
  }

  void PressKey(int code) {
    lastPressed_ = code;
    Do("press ", code, [&] { Press(code); });
    heldKeys_.insert(code);
    lastPressed_ = 0;
  }

  void ReleaseKey(int code) {
    Do("release ", code, [&] { Release(code); });
    heldKeys_.erase(code);
    // Another held key may have started the same note since the tonic moved.
    std::set<Note> stillHeld;
    for (int other : heldKeys_)
      stillHeld.insert(startedBy_[other].begin(), startedBy_[other].end());
    for (const Note& n : startedBy_[code]) {
      if (notes_.Sounds(n) && !stillHeld.count(n)) {
        std::ostringstream line;
        line << "key " << code << " let go, channel " << n.first << " note " << n.second
             << " still sounds after:";
        for (std::size_t i = 1; i <= 12 && i <= events; ++i)
          line << " | " << recent_[(events - 12 + i) % recent_.size()];
        stuck.push_back(line.str());
      }
    }
    startedBy_.erase(code);
  }

  void Refocus() {
    std::vector<WindowId> choices = {headless::kOtherProgramWindow};
    for (WindowId w : {p().mainWindow, p().settingsWindow.window, p().wizard.window}) {
      if (w != kNoWindow && windows().Visible(w)) choices.push_back(w);
    }
    WindowId to = choices[Pick(choices.size())];
    // The main window with the focus on a button, or on itself (the filter).
    std::string control = to == p().mainWindow && Pick(2) == 0 ? "选择框_关于" : "";
    Do("focus ", static_cast<int>(to), [&] { windows().SetForeground(to, control); });
  }

  void ChangeWindows() {
    auto& d = k_.desktop();
    WindowId main = p().mainWindow;
    bool mainUsable = windows().Visible(main) && windows().Get(main)->enabled;
    switch (Pick(6)) {
      case 0:
        if (mainUsable)
          Do("open settings ", 0, [&] { d.Click(main, main_window::选择框_基本设置); });
        break;
      case 1:
        if (p().settingsWindow.window != kNoWindow)
          Do("close settings ", 0, [&] { d.RequestClose(p().settingsWindow.window); });
        break;
      case 2:
        if (mainUsable) Do("open wizard ", 0, [&] { d.Click(main, main_window::选择框_键位设置); });
        break;
      case 3:
        if (p().wizard.window != kNoWindow)
          Do("close wizard ", 0, [&] { d.RequestClose(p().wizard.window); });
        break;
      case 4: Do("hot key ", 0, [&] { OnHotKey(p(), kHotKeyId); }); break;
      default:
        if (mainUsable)
          Do("background toggle ", 0, [&] { d.Click(main, main_window::选择框_可后台); });
        break;
    }
  }

  // What the settings window stores while a key may be held.
  void ChangeSettings() {
    PlaySettings& s = p().play;
    auto r = Pick(5);
    switch (Pick(3)) {
      case 0: Do("tonic ", 0, [&] { s.tonic = static_cast<std::int32_t>(Pick(12)); }); break;
      case 1: {
        auto highest = 72 - static_cast<std::int32_t>(p().rows.keys[r].size());
        Do("row position ", static_cast<int>(r), [&] {
          s.rowPosition[r] = 1 + static_cast<std::int32_t>(Pick(static_cast<std::size_t>(highest)));
        });
        break;
      }
      default:
        Do("row switched ", static_cast<int>(r),
           [&] { s.rowEnabled[r] = s.rowEnabled[r] ? 0 : 1; });
        break;
    }
  }

  KeyCapture k_;
  std::mt19937 rng_;
  SoundingNotes notes_;
  std::set<int> heldKeys_;
  std::set<int> heldModifiers_;
  std::map<int, std::set<Note>> startedBy_;  // by key: the notes it started while held
  int lastPressed_ = 0;
  std::array<std::string, 16> recent_;
};

TEST(KeyWalk, NoNoteOutlivesItsKeyAndEveryWalkEndsInSilence) {
  std::size_t events = 0, notes = 0, stuck = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    KeyWalk walk(seed);
    ASSERT_TRUE(walk.Started());
    while (walk.events < 30000) walk.Step();
    walk.LetGoOfEverything();
    EXPECT_TRUE(walk.stuck.empty()) << "seed " << seed << ": " << walk.stuck.size()
                                    << " stuck notes, the first: " << walk.stuck.front();
    EXPECT_TRUE(walk.Sounding().empty())
        << "seed " << seed << ": " << walk.Sounding().size() << " notes sound at the end";
    events += walk.events;
    notes += walk.notesStarted;
    stuck += walk.stuck.size();
  }
  std::cout << "key walk: " << events << " events, " << notes << " notes started, " << stuck
            << " outlived their key\n";
}

}  // namespace
}  // namespace oriwen::testing
