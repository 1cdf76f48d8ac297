#include "input/background_key_hook.h"

#include "app/events.h"
#include "app/main_window_layout.h"
#include "app/program.h"
#include "input/unheard_keys.h"
#include "input/virtual_keys.h"
#include "note_engine/note_engine.h"

namespace oriwen {
namespace {

// The lock keys (their lights stay as they are) and the space bar (the
// sharp key) are kept from the program in front while the options say so.
bool Swallows(const Program& p, std::int32_t k) {
  bool lockKey = k == vk::kCapsLock || k == vk::kNumLock || k == vk::kScrollLock;
  return (p.settings.lockKeyLights != 0 && lockKey) ||
         (p.settings.blockSpace != 0 && k == vk::kSpace);
}

}  // namespace

void OnBackgroundToggleClick(Program& p) {
  WindowPort& w = p.ports.windows;
  if (!w.Checked(p.mainWindow, main_window::选择框_可后台)) {
    RemoveBackgroundKeyHook(p);
    // Switched off while another program is in front: the keys held now go
    // up where the program no longer hears them.
    ReleaseKeysIfUnheard(p);
    return;
  }
  if (InstallBackgroundKeyHook(p)) return;
  // Setting the box does not run this handler again.
  w.SetChecked(p.mainWindow, main_window::选择框_可后台, false);
  p.ports.messages.ShowMessageBox(p.mainWindow, kBackgroundHookFailedText, "出错",
                                  MessageButtons::Ok, MessageIcon::Exclamation);
}

bool InstallBackgroundKeyHook(Program& p) {
  // A second hook would play every key twice and could never be removed.
  if (p.keys.backgroundKeyHook != kNoHook) return true;
  p.keys.modifiers = KeyModifierState{};
  p.keys.backgroundKeyHook = p.ports.hooks.InstallHook(HookKind::LowLevelKeyboard);
  return p.keys.backgroundKeyHook != kNoHook;
}

void RemoveBackgroundKeyHook(Program& program) {
  RemoveHookIfInstalled(program.ports.hooks, program.keys.backgroundKeyHook);
}

HookVerdict BackgroundKeyHook(Program& p, const KeyEvent& event) {
  // 1.-2.
  bool down = !event.up;
  std::int32_t k = KeyCodeOf(event);
  // 3.
  KeyModifierState& m = p.keys.modifiers;
  KeyRole role = m.Track(k, down);
  if (role == KeyRole::Ctrl) {
    AllNotesOff(p);
  } else if (role != KeyRole::Other) {
    // Shift, space and Alt only change what the next keys do.
  } else if (m.altDown) {
    // Alt+key goes to whatever program is in front, unplayed; a key that
    // sounded before Alt went down still stops when let go.
    if (!down) ReleaseKeyIfHeld(p, k);
  } else if (!down) {
    NoteKeyUp(p, k);
  } else {
    NoteKeyDown(p, k, m.Raise());
  }
  // 4.-5. Read at every keystroke, so that option changes apply at once.
  return Swallows(p, k) ? HookVerdict::Swallow : HookVerdict::Pass;
}

std::vector<int> KeysKeptFromOtherPrograms(const Program& p) {
  std::vector<int> keys;
  for (int k : {vk::kSpace, vk::kCapsLock, vk::kNumLock, vk::kScrollLock}) {
    if (Swallows(p, k)) keys.push_back(k);
  }
  return keys;
}

}  // namespace oriwen
