#pragma once
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/glyph_port.h"
#include "platform/win32/win32_api.h"

namespace oriwen::win32 {

// Text drawn with GDI: onto a DIB section holding a copy of the region of
// the picture the text covers, then copied back.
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
  HFONT FontOf(const FontSpec& font);
  std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
};

}  // namespace oriwen::win32
