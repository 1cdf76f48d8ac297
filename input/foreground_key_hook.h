#pragma once
#include "input/key_event.h"

namespace oriwen {
struct KeyCaptureView;

// The thread keyboard hook: false when it cannot be installed.
bool InstallForegroundKeyHook(KeyCaptureView& capture);
void RemoveForegroundKeyHook(KeyCaptureView& capture);

// The hook procedure, for every key bound for a window of the program.
// Swallows the keys the note engine claims; stands aside while the wizard
// is in front or a background hook is installed.
// `wizardInFront`: the layout wizard is the window in front.
HookVerdict ForegroundKeyHook(KeyCaptureView& capture, const KeyEvent& event, bool wizardInFront);

}  // namespace oriwen
