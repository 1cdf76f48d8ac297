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
};

}  // namespace oriwen
