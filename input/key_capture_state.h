#pragma once
#include "input/key_modifier_state.h"
#include "platform/hook_port.h"

namespace oriwen {

// What keyboard capture keeps for the run: its hooks and the modifier keys
// held.
struct KeyCaptureState {
  KeyModifierState modifiers;
  HookHandle backgroundKeyHook = kNoHook;
  HookHandle foregroundKeyHook = kNoHook;
  HookHandle mainWindowFilter = kNoHook;
  bool filterShiftDown = false;  // the main window filter's own Shift flag
  // A window of the program is in front, as last reported; the program
  // starts in front.
  bool programInFront = true;
  // The warnings of keys background mode could not keep that were told in
  // this run, one bit for each text (KeyNotKeptText): each is told once.
  unsigned notKeptTold = 0;
};

}  // namespace oriwen
