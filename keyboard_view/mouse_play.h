#pragma once
#include "input/key_event.h"
#include "input/mouse_event.h"

namespace oriwen {
struct KeyboardView;

// The thread mouse hook of mouse play: false when one is installed already
// or the system refuses it.
bool InstallMouseHook(KeyboardView& view);
void RemoveMouseHook(KeyboardView& view);
// Takes the left button's presses and releases on 画板_用户区 before the
// area sees them; everything else passes.
HookVerdict MouseHookProc(KeyboardView& view, const MouseHookEvent& event);

// A left press and release on the visible area, at area coordinates (the
// hook's way and the area's own events alike).
void OnAreaLeftPress(KeyboardView& view, int x, int y);
void OnAreaLeftRelease(KeyboardView& view, int x, int y);
// The hit test at a point of the full picture: starts the key's note on
// channel 6 and shows it pressed. A point outside the picture plays nothing.
void PressKeyAt(KeyboardView& view, int px, int py);
void ReleasePressedKey(KeyboardView& view);

}  // namespace oriwen
