#pragma once
#include "input/key_capture_state.h"

namespace oriwen {
struct NoteEngine;
class HookPort;

// What keyboard capture works with: its own state, the note engine the keys
// play, and the hooks it installs.
struct KeyCaptureView {
  KeyCaptureState& keys;
  NoteEngine& notes;
  HookPort& hooks;
};

}  // namespace oriwen
