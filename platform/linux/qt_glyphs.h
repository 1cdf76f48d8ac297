#pragma once
#include "platform/glyph_port.h"

namespace oriwen::linux_shell {

// Text drawn and measured with Qt's fonts, straight onto the core's
// pictures (0x00RRGGBB is QImage::Format_RGB32 with the top byte unused).
class QtGlyphs : public GlyphPort {
 public:
  Size MeasureText(const FontSpec& font, std::string_view text) override;
  void DrawText(PixelSurface& surface, int x, int y, const FontSpec& font, std::string_view text,
                Pixel colour) override;
};

}  // namespace oriwen::linux_shell
