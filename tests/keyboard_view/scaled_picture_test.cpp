#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "keyboard_view/keyboard_geometry.h"
#include "keyboard_view/keyboard_picture.h"
#include "keyboard_view/mouse_play.h"
#include "tests/keyboard_view/keyboard_view_fixture.h"

namespace oriwen::testing {
namespace {

using namespace keys;

constexpr Pixel kBlack = PixelRgb(0, 0, 0);
constexpr Pixel kWhite = PixelRgb(255, 255, 255);
constexpr Pixel kCyan = PixelRgb(0, 255, 255);

// The keyboard's picture on a screen scaled to 200 %: built twice as large,
// its lines one pixel wide.
struct ScaledPicture : ::testing::Test {
  ScaledPicture() {
    k.platform.windows.pixelScale = 2;
    BuildKeyboardPicture(k.view);
  }
  const PixelSurface& Full() { return k.state.full; }
  KeyboardViewFixture k;
};

TEST_F(ScaledPicture, LinesStayOnePixelWideAndAreasGrowWithTheScale) {
  ASSERT_EQ(Full().scale, 2);
  ASSERT_EQ(Full().width, 2 * kPictureWidth);
  ASSERT_EQ(Full().height, 2 * kPictureHeight);
  struct Case {
    const char* name;
    int x, y;
    Pixel expected;
  } const kCases[] = {
      {"first key line", 0, 120, kBlack},
      {"right of it", 1, 120, kWhite},
      {"second key line", 48, 120, kBlack},
      {"right of the second line", 49, 120, kWhite},
      {"top frame line", 10, 0, kBlack},
      {"under the top line", 10, 1, kWhite},
      {"bottom frame line", 10, 143, kBlack},
      {"over the bottom line", 10, 142, kWhite},
      {"black key's top-left, right under the frame", 36, 1, kBlack},
      {"black key's bottom-right", 61, 81, kBlack},
      {"right of the black key", 62, 40, kWhite},
      {"under the black key", 40, 82, kWhite},
      {"closing key's right line", 2 * kPictureWidth - 1, 120, kBlack},
      {"left of the closing key's right line", 2 * kPictureWidth - 2, 120, kWhite},
  };
  for (const Case& c : kCases) EXPECT_EQ(Full().At(c.x, c.y), c.expected) << c.name;
}

TEST_F(ScaledPicture, TheCanvasShowsTheStripAtDevicePixels) {
  // The key position at the picture's right end: the strip from its left end.
  const PixelSurface& shown =
      k.platform.windows.Control(k.window, main_window::画板_用户区)->shown;
  Rect place = k.platform.windows.Place(k.window, main_window::画板_用户区);
  EXPECT_EQ(shown.width, 2 * place.Width());
  EXPECT_EQ(shown.height, 2 * place.Height());
  EXPECT_EQ(shown.At(0, 120), kBlack);
  EXPECT_EQ(shown.At(1, 120), kWhite);
  // Scrolled 100 window units on, the strip starts 200 pixels further.
  ShowKeyboardStrip(k.view, kPictureWidth - 100);
  for (int x = 0; x < 60; ++x) EXPECT_EQ(shown.At(x, 120), Full().At(200 + x, 120)) << x;
}

TEST_F(ScaledPicture, APressedKeyTintsItsWholeBlockAndIsRestored) {
  PressKeyAt(k.view, 30, 60);  // the second white key: window units 24..47
  EXPECT_EQ(Full().At(50, 120), kCyan);
  EXPECT_EQ(Full().At(95, 120), kCyan);
  EXPECT_EQ(Full().At(96, 120), kBlack) << "the next key's line is untouched";
  EXPECT_EQ(Full().At(47, 120), kWhite) << "the key before is untouched";
  ReleasePressedKey(k.view);
  EXPECT_EQ(Full().pixels, k.state.backup.pixels);
}

}  // namespace
}  // namespace oriwen::testing
