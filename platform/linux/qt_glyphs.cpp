// Text measured and drawn with Qt's fonts onto the core's pictures.
#include "platform/linux/qt_glyphs.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/linux/qt_fonts.h"
#include "platform/linux/qt_parts.h"

namespace oriwen::linux_shell {

namespace {

QFont FontOf(const FontSpec& wanted) {
  // No family: the default font of a drawing surface, the controls' face
  // (not the toolkit's default, a Latin face with a CJK fallback opened
  // after it).
  QFont font = wanted.family.empty() ? ControlFont() : QFont(QStr(wanted.family));
  font.setPixelSize(std::max(1, wanted.pixelSize));
  font.setBold(wanted.bold);
  return font;
}

}  // namespace

Size QtGlyphs::MeasureText(const FontSpec& font, std::string_view text) {
  QFontMetrics metrics(FontOf(font));
  return {metrics.horizontalAdvance(QStr(text)), metrics.height()};
}

void QtGlyphs::DrawText(PixelSurface& surface, int x, int y, const FontSpec& font,
                        std::string_view text, Pixel colour) {
  if (surface.width <= 0 || surface.height <= 0) return;
  QImage image(reinterpret_cast<uchar*>(surface.pixels.data()), surface.width, surface.height,
               surface.width * 4, QImage::Format_RGB32);
  const QFont qfont = FontOf(font);
  const QFontMetrics metrics(qfont);
  const QString qtext = QStr(text);
  {
    QPainter painter(&image);
    painter.setFont(qfont);
    painter.setPen(QColor::fromRgb(colour | 0xFF000000u));
    painter.drawText(x, y + metrics.ascent(), qtext);
  }
  // Qt writes opaque pixels (top byte 0xFF); the core's have it 0.
  const QRect touched = QRect(x, y, metrics.horizontalAdvance(qtext), metrics.height())
                            .adjusted(-2, -2, 2, 2)
                            .intersected(QRect(0, 0, surface.width, surface.height));
  for (int row = touched.top(); row <= touched.bottom(); ++row) {
    for (int col = touched.left(); col <= touched.right(); ++col) {
      surface.pixels[surface.Index(col, row)] &= 0x00FFFFFFu;
    }
  }
}

}  // namespace oriwen::linux_shell
