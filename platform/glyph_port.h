#pragma once
#include <string_view>

#include "platform/pixel_surface.h"

namespace oriwen {

// A font as the program names it: a family and a pixel height.
struct FontSpec {
  std::string_view family;
  int pixelSize = 12;
  bool bold = false;
};

// Text drawn and measured in the shell's fonts, onto the core's pictures.
class GlyphPort {
 public:
  virtual ~GlyphPort() = default;
  // The size the UTF-8 text takes in the font.
  virtual Size MeasureText(const FontSpec& font, std::string_view text) = 0;
  // Draws the text with its top-left corner at (x, y) in the given colour;
  // pixels outside the glyphs are left as they are.
  virtual void DrawText(PixelSurface& surface, int x, int y, const FontSpec& font,
                        std::string_view text, Pixel colour) = 0;
};

}  // namespace oriwen
