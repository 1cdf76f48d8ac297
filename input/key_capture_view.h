#pragma once
#include "input/key_capture_state.h"

namespace oriwen {
struct NoteEngine;
struct OptionSettings;
class HookPort;

// What keyboard capture works with: its own state, the note engine the keys
// play, the options that say which keys it keeps from other programs, and
// the hooks it installs.
struct KeyCaptureView {
  KeyCaptureState& keys;
  NoteEngine& notes;
  const OptionSettings& options;
  HookPort& hooks;
};

}  // namespace oriwen
