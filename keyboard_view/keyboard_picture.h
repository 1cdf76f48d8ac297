#pragma once
#include "platform/pixel_surface.h"

namespace oriwen {
struct KeyboardView;

// The sample octave, pixel for pixel: black frame rows 0 and 71, the key
// lines and the five black keys. At a scale of s it is s times as large,
// its frame and key lines still one pixel wide.
PixelSurface SampleOctave(int scale = 1);
// Draws the ten-octave picture with its labels and the closing key at the
// window's pixel scale, keeps an untouched copy and shows the strip at the
// stored key position. Key lefts below are in window units at any scale.
void BuildKeyboardPicture(KeyboardView& view);
// Shows in 画板_用户区 the strip that ends `position` pixels before the
// picture's right end (clamped to the area's width and the picture's).
void ShowKeyboardStrip(KeyboardView& view, int position);
// Colours the key whose left edge is at `left`: a white key ANDed with
// cyan, a black key grey over rows 1..40.
void PaintPressedKey(KeyboardView& view, bool black, int left);
// Puts the 24-column block at `left` back as built.
void RestoreKey(KeyboardView& view, int left);

}  // namespace oriwen
