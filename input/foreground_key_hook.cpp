#include "input/foreground_key_hook.h"

#include "app/program.h"
#include "input/virtual_keys.h"
#include "note_engine/note_engine.h"

namespace oriwen {
namespace {

bool WizardInFront(const Program& p) {
  if (p.wizard.window == kNoWindow || !p.ports.windows.Exists(p.wizard.window)) return false;
  return p.ports.windows.ForegroundWindow() == p.wizard.window;
}

// A release that nothing plays on: a modifier goes up, a held key is
// released, and nothing else happens.
void ReleaseOutsidePlay(Program& p, std::int32_t k) {
  if (p.keys.modifiers.Track(k, false) == KeyRole::Other) ReleaseKeyIfHeld(p, k);
}

}  // namespace

bool InstallForegroundKeyHook(Program& program) {
  program.keys.foregroundKeyHook = program.ports.hooks.InstallHook(HookKind::ThreadKeyboard);
  return program.keys.foregroundKeyHook != kNoHook;
}

void RemoveForegroundKeyHook(Program& program) {
  RemoveHookIfInstalled(program.ports.hooks, program.keys.foregroundKeyHook);
}

HookVerdict ForegroundKeyHook(Program& p, const KeyEvent& event) {
  // 1. The wizard records keys by its own means; nothing plays here. A key
  // or modifier let go here may have gone down where it played, though:
  // its release still counts, or its note and the flag would stay held.
  if (WizardInFront(p)) {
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
    AllNotesOff(p);  // press, every repeat and release alike
  } else if (role != KeyRole::Other) {
    // Shift, space and Alt only change what the next keys do.
  } else if (m.altDown) {
    // Alt+key belongs to menus and the system, not to the instrument; but
    // a key that sounded before Alt went down still stops when let go.
    if (!down) ReleaseKeyIfHeld(p, k);
  } else if (!down) {
    r = NoteKeyUp(p, k);
  } else {
    r = NoteKeyDown(p, k, m.Raise());
  }
  // 6. A claimed key never reaches the focused window.
  return r != 0 ? HookVerdict::Swallow : HookVerdict::Pass;
}

}  // namespace oriwen
