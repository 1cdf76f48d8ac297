#pragma once
#include "platform/glyph_port.h"

namespace oriwen::headless {

// Text in a stand-in font: every Latin cell 6 x 12 pixels, every other
// character two cells, drawn as a filled box with a one-pixel gap, so that
// tests can see where text went and how wide it is.
class HeadlessGlyphs : public GlyphPort {
 public:
  Size MeasureText(const FontSpec& font, std::string_view text) override;
  void DrawText(PixelSurface& surface, int x, int y, const FontSpec& font, std::string_view text,
                Pixel colour) override;
};

}  // namespace oriwen::headless
