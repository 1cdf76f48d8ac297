#pragma once
#include "app/events.h"

namespace oriwen {
struct Program;

// The thread mouse hook of mouse play: false when one is installed already
// or the system refuses it.
bool InstallMouseHook(Program& program);
void RemoveMouseHook(Program& program);
// Takes the left button's presses and releases on 画板_用户区 before the
// area sees them; everything else passes.
HookVerdict MouseHookProc(Program& program, const MouseHookEvent& event);

// A left press and release on the visible area, at area coordinates (the
// hook's way and the area's own events alike).
void OnAreaLeftPress(Program& program, int x, int y);
void OnAreaLeftRelease(Program& program, int x, int y);
// The hit test at a point of the full picture: starts the key's note on
// channel 6 and shows it pressed. A point outside the picture plays nothing.
void PressKeyAt(Program& program, int px, int py);
void ReleasePressedKey(Program& program);

}  // namespace oriwen
