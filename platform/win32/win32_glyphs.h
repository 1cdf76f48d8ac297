#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/glyph_port.h"
#include "platform/win32/win32_api.h"

namespace oriwen::win32 {

// Text drawn with GDI: onto a DIB section holding a copy of the region of
// the picture the text covers, then copied back. The keyboard picture draws
// some 140 labels at start-up, most of them the same few texts: one memory
// DC and one DIB section serve them all, and each text is measured once
// (under Wine every DC and DIB section made and freed is a costly call).
class Win32Glyphs : public GlyphPort {
 public:
  Win32Glyphs() = default;
  Win32Glyphs(const Win32Glyphs&) = delete;
  Win32Glyphs& operator=(const Win32Glyphs&) = delete;
  ~Win32Glyphs() override;
  Size MeasureText(const FontSpec& font, std::string_view text) override;
  void DrawText(PixelSurface& surface, int x, int y, const FontSpec& font, std::string_view text,
                Pixel colour) override;

 private:
  using FontKey = std::tuple<std::string, int, bool>;
  HFONT FontOf(const FontSpec& font);
  HDC Dc();
  // A 32-bit top-down DIB section of at least WIDTH x HEIGHT, selected into
  // the DC; its pixels, row length in pixels in *stride. Null on failure.
  std::uint32_t* Canvas(int width, int height, int* stride);
  std::map<FontKey, HFONT> fonts_;
  std::map<std::pair<FontKey, std::string>, Size> extents_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ firstBitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
};

}  // namespace oriwen::win32
