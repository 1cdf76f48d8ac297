#pragma once
#include "input/virtual_keys.h"

namespace oriwen {

// What a keystroke is to the key hooks.
enum class KeyRole { Shift, Space, Alt, Ctrl, Other };

// Modifier keys held, shared by the foreground and background key hooks.
// Whichever hook plays owns them: the foreground hook while no background
// hook is installed, the background hook while it is.
struct KeyModifierState {
  bool altDown = false;  // while set, no key reaches the note engine
  bool shiftDown = false;
  bool spaceDown = false;
  // The raise argument of a key-down: Shift or the space bar held.
  int Raise() const { return shiftDown || spaceDown ? 1 : 0; }

  // Notes a press or release of Shift, the space bar or Alt (by generic or
  // left/right code) and tells what the key is; the hooks share it, and so
  // will every hook that tracks modifiers.
  KeyRole Track(int code, bool down) {
    switch (vk::Generic(code)) {
      case vk::kShift: shiftDown = down; return KeyRole::Shift;
      case vk::kSpace: spaceDown = down; return KeyRole::Space;
      case vk::kAlt: altDown = down; return KeyRole::Alt;
      case vk::kCtrl: return KeyRole::Ctrl;
      default: return KeyRole::Other;
    }
  }
};

}  // namespace oriwen
