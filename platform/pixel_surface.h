#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace oriwen {

// One pixel of a core picture: 0x00RRGGBB, the layout of a 32-bit DIB
// section and of QImage::Format_RGB32, so that a shell shows it as it is.
// (A Colour, as Windows stores it, is 0x00BBGGRR: convert with PixelOf.)
using Pixel = std::uint32_t;

constexpr Pixel PixelRgb(int r, int g, int b) {
  return (static_cast<Pixel>(r & 0xFF) << 16) | (static_cast<Pixel>(g & 0xFF) << 8) |
         static_cast<Pixel>(b & 0xFF);
}
constexpr Pixel PixelOf(Colour c) {
  return PixelRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// A picture the core owns and draws on: width x height pixels, row by row.
struct PixelSurface {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
  // Device pixels per window unit: a picture drawn for a scaled screen
  // holds scale x scale pixels for each unit of the window it is shown in.
  int scale = 1;

  PixelSurface() = default;
  PixelSurface(int w, int h, Pixel fill = 0)
      : width(std::max(0, w)),
        height(std::max(0, h)),
        pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Pixel At(int x, int y) const { return pixels[Index(x, y)]; }
  void Set(int x, int y, Pixel p) {
    if (Contains(x, y)) pixels[Index(x, y)] = p;
  }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

// How a block copy combines source and destination.
enum class BlockOp { Copy, And };

// Copies the w x h block at (sx, sy) of `from` to (dx, dy) of `to`, clipped
// to both pictures.
inline void BlockCopy(PixelSurface& to, int dx, int dy, int w, int h, const PixelSurface& from,
                      int sx, int sy, BlockOp op = BlockOp::Copy) {
  // Clip the block once against both pictures, then copy row by row.
  int x0 = std::max({0, -dx, -sx});
  int y0 = std::max({0, -dy, -sy});
  int x1 = std::min({w, to.width - dx, from.width - sx});
  int y1 = std::min({h, to.height - dy, from.height - sy});
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    const Pixel* s = &from.pixels[from.Index(sx + x0, sy + y)];
    Pixel* d = &to.pixels[to.Index(dx + x0, dy + y)];
    if (op == BlockOp::And) {
      for (int x = 0; x < x1 - x0; ++x) d[x] &= s[x];
    } else {
      std::copy(s, s + (x1 - x0), d);
    }
  }
}

// Fills the rectangle (right and bottom excluded), clipped.
inline void FillRect(PixelSurface& to, Rect r, Pixel p) {
  for (int y = std::max(0, r.top); y < std::min(to.height, r.bottom); ++y) {
    for (int x = std::max(0, r.left); x < std::min(to.width, r.right); ++x) {
      to.pixels[to.Index(x, y)] = p;
    }
  }
}

// A rectangle as GDI draws it: a one-pixel pen outline and the inside
// filled with the brush.
inline void DrawRectangle(PixelSurface& to, Rect r, Pixel pen, Pixel brush) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  FillRect(to, r, pen);
  FillRect(to, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, brush);
}

}  // namespace oriwen
