#include "keyboard_view/mouse_play.h"

#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "keyboard_view/keyboard_geometry.h"
#include "keyboard_view/keyboard_picture.h"
#include "settings/play_settings.h"
#include "tests/keyboard_view/keyboard_view_fixture.h"
#include "tests/midi_message.h"

namespace oriwen::testing {
namespace {

using main_window::画板_用户区;

// Mouse play on the keyboard's own view, with rest on release.
struct MousePlay : ::testing::Test {
  void SetUp() override { k.play.mouseRestOnRelease = 1; }
  const PixelSurface& Full() { return k.state.full; }
  KeyboardViewFixture k;
};

struct HitCase {
  const char* name;
  int px, py;
  int index;  // NoteTable entry
  int raise;
  int left;  // the key painted
};

TEST_F(MousePlay, TheHitTestFindsBlackKeysFirstThenWhiteKeys) {
  const HitCase kCases[] = {
      {"first white key", 0, 60, 1, 0, 0},
      {"black key 1 at its last column and row", 30, 40, 1, 1, 18},
      {"right of black key 1 at row 40", 31, 40, 2, 0, 24},
      {"under black key 1 at row 41", 18, 41, 1, 0, 0},
      {"no black key between degrees 3 and 4", 72, 10, 4, 0, 72},
      {"black key 6 of the tenth octave", 9 * 168 + 150, 1, 9 * 7 + 6, 1, 9 * 168 + 138},
      {"the closing key at any height", 1703, 5, 71, 0, 1680},
  };
  for (const HitCase& c : kCases) {
    k.Midi().clear();
    PressKeyAt(k.view, c.px, c.py);
    int note = 5 + k.noteTable[c.index] + c.raise;
    ASSERT_FALSE(k.Midi().empty()) << c.name;
    EXPECT_EQ(k.Midi().back(), Msg(0x96, static_cast<unsigned>(note), 127)) << c.name;
    EXPECT_EQ(k.state.pressed.left, c.left) << c.name;
    ReleasePressedKey(k.view);
    EXPECT_EQ(k.Midi().back(), Msg(0x86, static_cast<unsigned>(note))) << c.name;
  }
}

TEST_F(MousePlay, PointsOutsideThePicturePlayNothing) {
  for (int px : {-1, 1704, 100000}) {
    PressKeyAt(k.view, px, 10);
    EXPECT_TRUE(k.Midi().empty()) << px;
    EXPECT_FALSE(k.state.pressed.active) << px;
  }
}

TEST_F(MousePlay, ASecondPressRestoresAndStopsTheFirstKey) {
  PressKeyAt(k.view, 0, 60);
  PressKeyAt(k.view, 24, 60);
  std::uint32_t first = 5 + static_cast<std::uint32_t>(k.noteTable[1]);
  std::uint32_t second = 5 + static_cast<std::uint32_t>(k.noteTable[2]);
  EXPECT_EQ(k.Midi(), (std::vector<std::uint32_t>{Msg(0x96, first, 127), Msg(0x86, first),
                                                  Msg(0x96, second, 127)}));
  EXPECT_EQ(Full().At(5, 60), k.state.backup.At(5, 60));
  k.play.mouseRestOnRelease = 0;
  k.Midi().clear();
  ReleasePressedKey(k.view);
  EXPECT_TRUE(k.Midi().empty());  // the note sounds on
}

TEST_F(MousePlay, APressedKeyIsColouredInPlaceAndRestoredExactly) {
  const PixelSurface built = Full();
  // The picture as built: frame, key line, black key and the closing key's line.
  EXPECT_EQ(built.At(100, 0), PixelRgb(0, 0, 0));
  EXPECT_EQ(built.At(24, 60), PixelRgb(0, 0, 0));
  EXPECT_EQ(built.At(20, 20), PixelRgb(0, 0, 0));
  EXPECT_EQ(built.At(20, 41), PixelRgb(255, 255, 255));
  EXPECT_EQ(built.At(1703, 30), PixelRgb(0, 0, 0));
  bool silver = false;
  for (int x = 0; x < 24; ++x) silver |= built.At(x, 45) == PixelRgb(192, 192, 192);
  ASSERT_TRUE(silver) << "the octave mark of the first key";

  PaintPressedKey(k.view, false, 0);
  for (int y = 0; y < 72; ++y) {
    for (int x = 0; x < 24; ++x) {
      Pixel before = built.At(x, y), now = Full().At(x, y);
      Pixel want = before == PixelRgb(255, 255, 255)   ? PixelRgb(0, 255, 255)
                   : before == PixelRgb(192, 192, 192) ? PixelRgb(0, 192, 192)
                                                       : before;
      ASSERT_EQ(now, want) << x << "," << y;
    }
  }
  RestoreKey(k.view, 0);
  EXPECT_EQ(Full().pixels, built.pixels);

  PaintPressedKey(k.view, true, 18);
  EXPECT_EQ(Full().At(18, 1), PixelRgb(128, 128, 128));
  EXPECT_EQ(Full().At(30, 40), PixelRgb(128, 128, 128));
  EXPECT_EQ(Full().At(18, 0), PixelRgb(0, 0, 0));
  EXPECT_EQ(Full().At(18, 41), built.At(18, 41));
  RestoreKey(k.view, 18);
  EXPECT_EQ(Full().pixels, built.pixels);
}

TEST_F(MousePlay, TheStripIsClampedToTheAreaAndThePicture) {
  const PixelSurface& shown = k.platform.windows.Control(k.window, 画板_用户区)->shown;
  ShowKeyboardStrip(k.view, 10);  // below the area's width: the right end
  ASSERT_GT(shown.width, 0);
  EXPECT_EQ(shown.At(shown.width - 1, 30), Full().At(1703, 30));
  EXPECT_EQ(shown.At(shown.width - 25, 60), Full().At(1679, 60));
  ShowKeyboardStrip(k.view, 99999);  // beyond the picture: its left end
  EXPECT_EQ(shown.At(0, 5), Full().At(0, 5));
}

}  // namespace
}  // namespace oriwen::testing
