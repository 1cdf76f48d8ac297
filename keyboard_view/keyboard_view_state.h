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

// The pointer's movement over the last drag ticks, oldest first; it
// carries over from one drag to the next.
struct RecentDeltas {
  static constexpr int kCapacity = 6;
  int deltas[kCapacity] = {};
  int count = 0;
  void Add(int delta) {
    if (count == kCapacity) {
      for (int i = 1; i < kCapacity; ++i) deltas[i - 1] = deltas[i];
      --count;
    }
    deltas[count++] = delta;
  }
  long long Sum() const {
    long long sum = 0;
    for (int i = 0; i < count; ++i) sum += deltas[i];
    return sum;
  }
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
  // Dragging and gliding (the drag's start x lives in the drag timer's tag).
  int dragStartPosition = 0;
  int lastPointerX = 0;
  RecentDeltas recentDeltas;
  int glideVelocity = 0;  // key position pixels per tick, positive to the right
  // Lengthening and shortening.
  int lengthTarget = 0;  // the client width the animation moves to
  int lastLengthWidth = 0;
};

}  // namespace oriwen
