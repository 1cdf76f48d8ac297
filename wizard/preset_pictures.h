#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/pixel_surface.h"

namespace oriwen {
struct Program;

// One key of the pictured keyboard, in quarters of a key's width across and
// in quarter rows down from the top of the function row.
struct PicturedKey {
  std::int32_t code;  // 0: a key no row may hold (Shift, Win, Menu...)
  int x, y, width, height;
  std::string_view label;
};

// How a key is shown: usable, usable in background mode only, not usable.
enum class KeyUse { Usable, BackgroundOnly, Unusable };

// The keys of preset keyboard 1 or 2 (they differ in the backslash and
// Enter keys).
std::span<const PicturedKey> PresetKeyboardKeys(int preset);
// How preset 1 or 2 treats a key.
KeyUse PresetKeyUse(int preset, std::int32_t code);
// The 606 x 147 picture of preset 1 or 2, drawn on first use.
const PixelSurface& PresetPicture(Program& program, int preset);

}  // namespace oriwen
