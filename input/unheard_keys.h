#pragma once

namespace oriwen {
struct KeyCaptureView;

// Whether a window of the program is in front, as the window system last
// reported it. While none is and background mode is off, the program hears
// no key: the keys held when it lost the keyboard are released where it
// cannot hear them, so they are released here at once (as their releases
// would), and the modifier flags start over.
void ProgramForegroundChanged(KeyCaptureView& capture, bool programInFront);

// Releases the held keys and clears the modifier flags when the program
// can hear no key now (background mode off and no window of it in front).
void ReleaseKeysIfUnheard(KeyCaptureView& capture);

// The text told when background mode cannot keep a key from other
// programs in every combination with the modifier keys.
const char* KeyNotKeptText(int virtualKey);

// Whether the text told for this key has not been told yet in this run;
// marks it told. Each switch of background mode asks again, and the
// answer will not change while the program runs.
bool FirstTimeNotKept(KeyCaptureView& capture, int virtualKey);

}  // namespace oriwen
