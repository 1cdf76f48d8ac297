#include "input/background_key_hook.h"

#include "input/key_capture_view.h"
#include "input/unheard_keys.h"
#include "input/virtual_keys.h"
#include "note_engine/note_engine.h"
#include "platform/message_box_port.h"
#include "platform/window_port.h"
#include "settings/option_settings.h"

namespace oriwen {
namespace {

// The lock keys (their lights stay as they are) and the space bar (the
// sharp key) are kept from the program in front while the options say so.
bool Swallows(const OptionSettings& s, std::int32_t k) {
  bool lockKey = k == vk::kCapsLock || k == vk::kNumLock || k == vk::kScrollLock;
  return (s.lockKeyLights != 0 && lockKey) || (s.blockSpace != 0 && k == vk::kSpace);
}

}  // namespace

void OnBackgroundToggleClick(KeyCaptureView& p, WindowPort& w, MessageBoxPort& messages,
                             WindowId window, std::string_view toggle) {
  if (!w.Checked(window, toggle)) {
    RemoveBackgroundKeyHook(p);
    // Switched off while another program is in front: the keys held now go
    // up where the program no longer hears them.
    ReleaseKeysIfUnheard(p);
    return;
  }
  if (InstallBackgroundKeyHook(p)) return;
  // Setting the box does not run this handler again.
  w.SetChecked(window, toggle, false);
  messages.ShowMessageBox(window, kBackgroundHookFailedText, "出错", MessageButtons::Ok,
                          MessageIcon::Exclamation);
}

bool InstallBackgroundKeyHook(KeyCaptureView& p) {
  // A second hook would play every key twice and could never be removed.
  if (p.keys.backgroundKeyHook != kNoHook) return true;
  p.keys.modifiers = KeyModifierState{};
  p.keys.backgroundKeyHook = p.hooks.InstallHook(HookKind::LowLevelKeyboard);
  return p.keys.backgroundKeyHook != kNoHook;
}

void RemoveBackgroundKeyHook(KeyCaptureView& capture) {
  RemoveHookIfInstalled(capture.hooks, capture.keys.backgroundKeyHook);
}

HookVerdict BackgroundKeyHook(KeyCaptureView& p, const KeyEvent& event) {
  // 1.-2.
  bool down = !event.up;
  std::int32_t k = KeyCodeOf(event);
  // 3.
  KeyModifierState& m = p.keys.modifiers;
  KeyRole role = m.Track(k, down);
  if (role == KeyRole::Ctrl) {
    AllNotesOff(p.notes.midi);
  } else if (role != KeyRole::Other) {
    // Shift, space and Alt only change what the next keys do.
  } else if (m.altDown) {
    // Alt+key goes to whatever program is in front, unplayed; a key that
    // sounded before Alt went down still stops when let go.
    if (!down) ReleaseKeyIfHeld(p.notes, k);
  } else if (!down) {
    NoteKeyUp(p.notes, k);
  } else {
    NoteKeyDown(p.notes, k, m.Raise());
  }
  // 4.-5. Read at every keystroke, so that option changes apply at once.
  return Swallows(p.options, k) ? HookVerdict::Swallow : HookVerdict::Pass;
}

std::vector<int> KeysKeptFromOtherPrograms(const OptionSettings& settings) {
  std::vector<int> keys;
  for (int k : {vk::kSpace, vk::kCapsLock, vk::kNumLock, vk::kScrollLock}) {
    if (Swallows(settings, k)) keys.push_back(k);
  }
  return keys;
}

}  // namespace oriwen
