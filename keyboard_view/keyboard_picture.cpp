#include "keyboard_view/keyboard_picture.h"

#include <algorithm>
#include <string>

#include "keyboard_view/keyboard_controls.h"
#include "keyboard_view/keyboard_geometry.h"
#include "keyboard_view/keyboard_view.h"
#include "keyboard_view/keyboard_view_state.h"
#include "platform/ports.h"
#include "settings/keyboard_settings.h"

namespace oriwen {
namespace {

using namespace keys;

constexpr Pixel kBlack = PixelRgb(0, 0, 0);
constexpr Pixel kWhite = PixelRgb(255, 255, 255);
constexpr Pixel kSilver = PixelRgb(192, 192, 192);
constexpr Pixel kGrey = PixelRgb(128, 128, 128);
constexpr Pixel kCyan = PixelRgb(0, 255, 255);

// The labels are drawn in the picture's default font, 12 pixels high at a
// scale of 1.
constexpr int kPictureFontSize = 12;

// The full-width digits 1..7 (U+FF11..U+FF17).
std::string FullWidthDigit(int digit) {
  // U+FF10 + d in UTF-8: EF BC 90+d.
  std::string s = "\xEF\xBC";
  s += static_cast<char>(0x90 + digit);
  return s;
}

// A label centred in the key's 23 columns: x = left + (23 - width) / 2,
// in window units; at a scale the font and the place grow with it.
void DrawLabel(KeyboardView& p, int keyLeft, int y, const std::string& text, Pixel colour) {
  GlyphPort& glyphs = p.glyphs;
  const int s = p.state.full.scale;
  const FontSpec font{"", kPictureFontSize * s, false};
  int width = glyphs.MeasureText(font, text).width;
  glyphs.DrawText(p.state.full, keyLeft * s + (23 * s - width) / 2, y * s, font, text, colour);
}

// A rectangle of window units in a picture's pixels.
Rect Scaled(Rect r, int s) { return {r.left * s, r.top * s, r.right * s, r.bottom * s}; }

// The black key's area (rows 1..40 at a scale of 1): it starts right under
// the one-pixel frame line at any scale.
Rect BlackKeyArea(int left, int s) {
  return {left * s, 1, (left + kBlackKeyWidth) * s, (kBlackKeyBottom + 1) * s};
}

int AreaWidth(const KeyboardView& p) {
  return p.windows.Place(p.window, main_window::画板_用户区).Width();
}

}  // namespace

PixelSurface SampleOctave(int scale) {
  // At any scale the frame and the key lines are one pixel wide, on the
  // first pixel of their window unit (the bottom line on the last row).
  const int s = std::max(1, scale);
  const int width = kOctaveWidth * s;
  const int height = kPictureHeight * s;
  PixelSurface o(width, height, kWhite);
  o.scale = s;
  FillRect(o, {0, 0, width, 1}, kBlack);
  FillRect(o, {0, height - 1, width, height}, kBlack);
  for (int x = 0; x < kOctaveWidth; x += kWhiteKeyWidth) {
    FillRect(o, {x * s, 1, x * s + 1, height - 1}, kBlack);  // the key lines
  }
  for (const BlackKey& key : kBlackKeys) FillRect(o, BlackKeyArea(key.left, s), kBlack);
  return o;
}

void BuildKeyboardPicture(KeyboardView& p) {
  KeyboardViewState& k = p.state;
  // Drawn at the screen's scale, so that a scaled screen shows it sharp.
  const int s = std::max(1, p.windows.PixelScale(p.window));
  k.sample = SampleOctave(s);
  k.full = PixelSurface(kPictureWidth * s, kPictureHeight * s, kWhite);
  k.full.scale = s;
  k.tint = PixelSurface(kWhiteKeyWidth * s, kPictureHeight * s, kCyan);
  k.tint.scale = s;
  // 2. The ten octaves with their digits and octave marks.
  for (int i = 0; i < kOctaves; ++i) {
    BlockCopy(k.full, i * kOctaveWidth * s, 0, k.sample.width, k.sample.height, k.sample, 0, 0);
    for (int j = 1; j <= 7; ++j) {
      int left = i * kOctaveWidth + (j - 1) * kWhiteKeyWidth;
      DrawLabel(p, left, 56, FullWidthDigit(j), kBlack);
      DrawLabel(p, left, 40, "+" + std::to_string(i), kSilver);
    }
  }
  // 3.-4. The closing key: its own outline closes the keyboard on the right.
  DrawRectangle(k.full,
                Scaled({kClosingKeyLeft, 0, kClosingKeyLeft + kWhiteKeyWidth, kPictureHeight}, s),
                kBlack, kWhite);
  DrawLabel(p, kClosingKeyLeft, 56, FullWidthDigit(1), kBlack);
  DrawLabel(p, kClosingKeyLeft, 40, "+10", kSilver);
  // 5.-6.
  k.backup = k.full;
  ShowKeyboardStrip(p, p.settings.keyboardScroll);
}

void ShowKeyboardStrip(KeyboardView& p, int position) {
  position = std::min(std::max(position, AreaWidth(p)), kPictureWidth);
  p.windows.ShowCanvas(p.window, main_window::画板_用户区, p.state.full,
                       {(kPictureWidth - position) * p.state.full.scale, 0});
}

void PaintPressedKey(KeyboardView& p, bool black, int left) {
  KeyboardViewState& k = p.state;
  const int s = k.full.scale;
  if (black) {
    DrawRectangle(k.full, BlackKeyArea(left, s), kGrey, kGrey);
  } else {
    BlockCopy(k.full, left * s, 0, k.tint.width, k.tint.height, k.tint, 0, 0, BlockOp::And);
  }
}

void RestoreKey(KeyboardView& p, int left) {
  KeyboardViewState& k = p.state;
  const int s = k.backup.scale;
  BlockCopy(k.full, left * s, 0, kWhiteKeyWidth * s, k.backup.height, k.backup, left * s, 0);
}

}  // namespace oriwen
