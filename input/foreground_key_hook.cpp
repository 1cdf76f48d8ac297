#include "input/foreground_key_hook.h"

#include "input/key_capture_view.h"
#include "input/virtual_keys.h"
#include "note_engine/note_engine.h"

namespace oriwen {
namespace {

// A release that nothing plays on: a modifier goes up, a held key is
// released, and nothing else happens.
void ReleaseOutsidePlay(KeyCaptureView& p, std::int32_t k) {
  if (p.keys.modifiers.Track(k, false) == KeyRole::Other) ReleaseKeyIfHeld(p.notes, k);
}

}  // namespace

bool InstallForegroundKeyHook(KeyCaptureView& capture) {
  capture.keys.foregroundKeyHook = capture.hooks.InstallHook(HookKind::ThreadKeyboard);
  return capture.keys.foregroundKeyHook != kNoHook;
}

void RemoveForegroundKeyHook(KeyCaptureView& capture) {
  RemoveHookIfInstalled(capture.hooks, capture.keys.foregroundKeyHook);
}

HookVerdict ForegroundKeyHook(KeyCaptureView& p, const KeyEvent& event, bool wizardInFront) {
  // 1. The wizard records keys by its own means; nothing plays here. A key
  // or modifier let go here may have gone down where it played, though:
  // its release still counts, or its note and the flag would stay held.
  if (wizardInFront) {
    if (event.up && p.keys.backgroundKeyHook == kNoHook) ReleaseOutsidePlay(p, KeyCodeOf(event));
    return HookVerdict::Pass;
  }
  // 2.-3.
  std::int32_t k = KeyCodeOf(event);
  int r = 0;
  // 4. Background mode plays every key itself.
  if (p.keys.backgroundKeyHook != kNoHook) return HookVerdict::Pass;
  // 5. The modifiers never reach the note engine.
  bool down = !event.up;
  KeyModifierState& m = p.keys.modifiers;
  KeyRole role = m.Track(k, down);
  if (role == KeyRole::Ctrl) {
    AllNotesOff(p.notes.midi);  // press, every repeat and release alike
  } else if (role != KeyRole::Other) {
    // Shift, space and Alt only change what the next keys do.
  } else if (m.altDown) {
    // Alt+key belongs to menus and the system, not to the instrument; but
    // a key that sounded before Alt went down still stops when let go.
    if (!down) ReleaseKeyIfHeld(p.notes, k);
  } else if (!down) {
    r = NoteKeyUp(p.notes, k);
  } else {
    r = NoteKeyDown(p.notes, k, m.Raise());
  }
  // 6. A claimed key never reaches the focused window.
  return r != 0 ? HookVerdict::Swallow : HookVerdict::Pass;
}

}  // namespace oriwen
