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

// The labels are drawn in the picture's default font.
constexpr FontSpec kPictureFont{"", 12, false};

// The full-width digits 1..7 (U+FF11..U+FF17).
std::string FullWidthDigit(int digit) {
  // U+FF10 + d in UTF-8: EF BC 90+d.
  std::string s = "\xEF\xBC";
  s += static_cast<char>(0x90 + digit);
  return s;
}

// A label centred in the key's 23 columns: x = left + (23 - width) / 2.
void DrawLabel(KeyboardView& p, int keyLeft, int y, const std::string& text, Pixel colour) {
  GlyphPort& glyphs = p.glyphs;
  int width = glyphs.MeasureText(kPictureFont, text).width;
  glyphs.DrawText(p.state.full, keyLeft + (23 - width) / 2, y, kPictureFont, text, colour);
}

int AreaWidth(const KeyboardView& p) {
  return p.windows.Place(p.window, main_window::画板_用户区).Width();
}

}  // namespace

PixelSurface SampleOctave() {
  PixelSurface s(kOctaveWidth, kPictureHeight, kWhite);
  FillRect(s, {0, 0, kOctaveWidth, 1}, kBlack);
  FillRect(s, {0, kPictureHeight - 1, kOctaveWidth, kPictureHeight}, kBlack);
  for (int x = 0; x < kOctaveWidth; x += kWhiteKeyWidth) {
    FillRect(s, {x, 1, x + 1, kPictureHeight - 1}, kBlack);  // the key lines
  }
  for (const BlackKey& key : kBlackKeys) {
    FillRect(s, {key.left, 1, key.left + kBlackKeyWidth, kBlackKeyBottom + 1}, kBlack);
  }
  return s;
}

void BuildKeyboardPicture(KeyboardView& p) {
  KeyboardViewState& k = p.state;
  k.sample = SampleOctave();
  k.full = PixelSurface(kPictureWidth, kPictureHeight, kWhite);
  k.tint = PixelSurface(kWhiteKeyWidth, kPictureHeight, kCyan);
  // 2. The ten octaves with their digits and octave marks.
  for (int i = 0; i < kOctaves; ++i) {
    BlockCopy(k.full, i * kOctaveWidth, 0, kOctaveWidth, kPictureHeight, k.sample, 0, 0);
    for (int j = 1; j <= 7; ++j) {
      int left = i * kOctaveWidth + (j - 1) * kWhiteKeyWidth;
      DrawLabel(p, left, 56, FullWidthDigit(j), kBlack);
      DrawLabel(p, left, 40, "+" + std::to_string(i), kSilver);
    }
  }
  // 3.-4. The closing key: its own outline closes the keyboard on the right.
  DrawRectangle(k.full, {kClosingKeyLeft, 0, kClosingKeyLeft + kWhiteKeyWidth, kPictureHeight},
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
                       {kPictureWidth - position, 0});
}

void PaintPressedKey(KeyboardView& p, bool black, int left) {
  KeyboardViewState& k = p.state;
  if (black) {
    DrawRectangle(k.full, {left, 1, left + kBlackKeyWidth, kBlackKeyBottom + 1}, kGrey, kGrey);
  } else {
    BlockCopy(k.full, left, 0, kWhiteKeyWidth, kPictureHeight, k.tint, 0, 0, BlockOp::And);
  }
}

void RestoreKey(KeyboardView& p, int left) {
  KeyboardViewState& k = p.state;
  BlockCopy(k.full, left, 0, kWhiteKeyWidth, k.backup.height, k.backup, left, 0);
}

}  // namespace oriwen
