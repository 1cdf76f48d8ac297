#include "wizard/preset_pictures.h"

#include <algorithm>
#include <vector>

#include "app/program.h"
#include "platform/glyph_port.h"
#include "settings/preset_layouts.h"

namespace oriwen {
namespace {

constexpr int kPictureWidth = 606;
constexpr int kPictureHeight = 147;
constexpr int kQuartersAcross = 92;  // main block 60, editing block 12, numeric pad 16, two gaps
constexpr int kQuartersDown = 26;    // function row, a gap, five rows
constexpr int kMargin = 3;

constexpr Pixel kCase = PixelRgb(214, 220, 228);
constexpr Pixel kOutline = PixelRgb(80, 86, 96);
constexpr Pixel kWhite = PixelRgb(255, 255, 255);
constexpr Pixel kGreen = PixelRgb(150, 222, 150);
constexpr Pixel kGrey = PixelRgb(168, 170, 174);
constexpr Pixel kInk = PixelRgb(30, 30, 30);
constexpr FontSpec kLabelFont{"", 9, false};

struct Cap {
  std::int32_t code;
  int width;  // quarters; a code of -1 is a gap
  std::string_view label;
};

constexpr int kGap = -1;

// Lays a run of keys out from the left, one quarter row band high.
void Lay(std::vector<PicturedKey>& keys, int x, int y, std::initializer_list<Cap> caps) {
  for (const Cap& c : caps) {
    if (c.code != kGap) keys.push_back({c.code, x, y, c.width, 4, c.label});
    x += c.width;
  }
}

std::vector<PicturedKey> BuildKeyboard(int preset) {
  std::vector<PicturedKey> k;
  // Function row, then the blocks to its right.
  Lay(k, 0, 0,
      {{27, 4, "Esc"},  {kGap, 4, ""}, {112, 4, "F1"},   {113, 4, "F2"},    {114, 4, "F3"},
       {115, 4, "F4"},  {kGap, 2, ""}, {116, 4, "F5"},   {117, 4, "F6"},    {118, 4, "F7"},
       {119, 4, "F8"},  {kGap, 2, ""}, {120, 4, "F9"},   {121, 4, "F10"},   {122, 4, "F11"},
       {123, 4, "F12"}, {kGap, 2, ""}, {44, 4, "PrtSc"}, {145, 4, "ScrLk"}, {19, 4, "Pause"}});
  // Digit row: keyboard 1 has the backslash before a short Backspace.
  Lay(k, 0, 6,
      {{192, 4, "`"},
       {49, 4, "1"},
       {50, 4, "2"},
       {51, 4, "3"},
       {52, 4, "4"},
       {53, 4, "5"},
       {54, 4, "6"},
       {55, 4, "7"},
       {56, 4, "8"},
       {57, 4, "9"},
       {48, 4, "0"},
       {189, 4, "-"},
       {187, 4, "="}});
  if (preset == 1) {
    Lay(k, 52, 6, {{220, 4, "\\"}, {8, 4, "Bksp"}});
  } else {
    Lay(k, 52, 6, {{8, 8, "Backspace"}});
  }
  Lay(k, 62, 6, {{45, 4, "Ins"}, {36, 4, "Home"}, {33, 4, "PgUp"}});
  Lay(k, 76, 6, {{144, 4, "Num"}, {111, 4, "/"}, {106, 4, "*"}, {109, 4, "-"}});
  // Q row: keyboard 2 ends it with a wide backslash, keyboard 1 with the
  // top of an Enter key two rows high.
  Lay(k, 0, 10,
      {{9, 6, "Tab"},
       {81, 4, "Q"},
       {87, 4, "W"},
       {69, 4, "E"},
       {82, 4, "R"},
       {84, 4, "T"},
       {89, 4, "Y"},
       {85, 4, "U"},
       {73, 4, "I"},
       {79, 4, "O"},
       {80, 4, "P"},
       {219, 4, "["},
       {221, 4, "]"}});
  if (preset == 1) {
    k.push_back({13, 54, 10, 6, 8, ""});
  } else {
    Lay(k, 54, 10, {{220, 6, "\\"}});
  }
  Lay(k, 62, 10, {{46, 4, "Del"}, {35, 4, "End"}, {34, 4, "PgDn"}});
  Lay(k, 76, 10, {{103, 4, "7"}, {104, 4, "8"}, {105, 4, "9"}});
  k.push_back({107, 88, 10, 4, 8, "+"});
  // Home row.
  Lay(k, 0, 14,
      {{20, 7, "Caps"},
       {65, 4, "A"},
       {83, 4, "S"},
       {68, 4, "D"},
       {70, 4, "F"},
       {71, 4, "G"},
       {72, 4, "H"},
       {74, 4, "J"},
       {75, 4, "K"},
       {76, 4, "L"},
       {186, 4, ";"},
       {222, 4, "'"},
       {13, 9, "Enter"}});
  Lay(k, 76, 14, {{100, 4, "4"}, {101, 4, "5"}, {102, 4, "6"}});
  // Shift row.
  Lay(k, 0, 18,
      {{0, 9, "Shift"},
       {90, 4, "Z"},
       {88, 4, "X"},
       {67, 4, "C"},
       {86, 4, "V"},
       {66, 4, "B"},
       {78, 4, "N"},
       {77, 4, "M"},
       {188, 4, ","},
       {190, 4, "."},
       {191, 4, "/"},
       {0, 11, "Shift"}});
  Lay(k, 66, 18, {{38, 4, "↑"}});
  Lay(k, 76, 18, {{97, 4, "1"}, {98, 4, "2"}, {99, 4, "3"}});
  k.push_back({-13, 88, 18, 4, 8, "Ent"});
  // Bottom row.
  Lay(k, 0, 22,
      {{0, 5, "Ctrl"},
       {0, 5, "Win"},
       {0, 5, "Alt"},
       {0, 25, ""},
       {0, 5, "Alt"},
       {0, 5, "Win"},
       {0, 5, "Menu"},
       {0, 5, "Ctrl"}});
  Lay(k, 62, 22, {{37, 4, "←"}, {40, 4, "↓"}, {39, 4, "→"}});
  Lay(k, 76, 22, {{96, 8, "0"}, {110, 4, "."}});
  return k;
}

int Across(int quarters) {
  return kMargin + quarters * (kPictureWidth - 2 * kMargin) / kQuartersAcross;
}
int Down(int quarters) {
  return kMargin + quarters * (kPictureHeight - 2 * kMargin) / kQuartersDown;
}

Rect PixelsOf(const PicturedKey& key) {
  return {Across(key.x), Down(key.y), Across(key.x + key.width) - 1, Down(key.y + key.height) - 1};
}

Pixel FillOf(KeyUse use) {
  switch (use) {
    case KeyUse::Usable: return kWhite;
    case KeyUse::BackgroundOnly: return kGreen;
    case KeyUse::Unusable: return kGrey;
  }
  return kGrey;
}

PixelSurface DrawPicture(Program& p, int preset) {
  PixelSurface picture(kPictureWidth, kPictureHeight, kCase);
  std::span<const PicturedKey> keys = PresetKeyboardKeys(preset);
  for (const PicturedKey& key : keys) {
    DrawRectangle(picture, PixelsOf(key), kOutline, FillOf(PresetKeyUse(preset, key.code)));
  }
  // A key made of two rectangles (the tall Enter) is one shape: the
  // outlines inside it go.
  for (const PicturedKey& a : keys) {
    for (const PicturedKey& b : keys) {
      if (&a == &b || a.code != b.code || a.code == 0) continue;
      Rect r = PixelsOf(a);
      FillRect(picture, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1},
               FillOf(PresetKeyUse(preset, a.code)));
    }
  }
  for (const PicturedKey& key : keys) {
    if (key.label.empty()) continue;
    Rect r = PixelsOf(key);
    Size size = p.ports.glyphs.MeasureText(kLabelFont, key.label);
    int x = r.left + std::max(1, (r.Width() - size.width) / 2);
    int y = r.top + std::max(1, (r.Height() - size.height) / 2);
    p.ports.glyphs.DrawText(picture, x, y, kLabelFont, key.label, kInk);
  }
  return picture;
}

}  // namespace

std::span<const PicturedKey> PresetKeyboardKeys(int preset) {
  static const std::vector<PicturedKey> one = BuildKeyboard(1);
  static const std::vector<PicturedKey> two = BuildKeyboard(2);
  return preset == 2 ? std::span(two) : std::span(one);
}

KeyUse PresetKeyUse(int preset, std::int32_t code) {
  // Tab moves the focus and Print Screen belongs to the system while a
  // window of the program is in front.
  if (code == 9 || code == 44) return KeyUse::BackgroundOnly;
  for (int row = 1; row <= 5; ++row) {
    std::span<const std::int32_t> keys = PresetRow(preset, row);
    if (std::find(keys.begin(), keys.end(), code) != keys.end()) return KeyUse::Usable;
  }
  return KeyUse::Unusable;
}

const PixelSurface& PresetPicture(Program& p, int preset) {
  PixelSurface& picture = p.wizard.presetPictures.at(preset == 2 ? 1 : 0);
  if (picture.width == 0) picture = DrawPicture(p, preset);
  return picture;
}

}  // namespace oriwen
