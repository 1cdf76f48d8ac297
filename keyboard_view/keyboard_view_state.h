#pragma once
#include "platform/hook_port.h"
#include "platform/pixel_surface.h"

namespace oriwen {

// The key the mouse holds down, at most one.
struct PressedKey {
  bool active = false;
  int left = 0;  // its left edge in the full picture
  int note = 0;  // the note started for it
};

// What the on-screen keyboard keeps for the run: its pictures (drawn once
// at start-up), the pressed key and the mouse hook.
struct KeyboardViewState {
  PixelSurface sample;  // 画板_样板: one octave
  PixelSurface full;    // 画板_全键: ten octaves and the closing key
  PixelSurface backup;  // 画板_备份: the full picture as built
  PixelSurface tint;    // 画板_染色用: the cyan block a pressed white key is ANDed with
  PressedKey pressed;
  HookHandle mouseHook = kNoHook;
};

}  // namespace oriwen
