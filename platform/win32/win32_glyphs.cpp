// Text measured and drawn with GDI onto the core's pictures.
#include "platform/win32/win32_glyphs.h"

#include <algorithm>

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_text.h"

namespace oriwen::win32 {

Win32Glyphs::~Win32Glyphs() {
  if (dc_) {
    SelectObject(dc_, firstBitmap_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT Win32Glyphs::FontOf(const FontSpec& font) {
  FontKey key = std::make_tuple(std::string(font.family), font.pixelSize, font.bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  std::wstring face = Utf8ToWide(font.family);
  HFONT made = CreateFontW(-font.pixelSize, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                           FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  fonts_[key] = made;
  return made;
}

HDC Win32Glyphs::Dc() {
  if (!dc_) dc_ = CreateCompatibleDC(nullptr);
  return dc_;
}

std::uint32_t* Win32Glyphs::Canvas(int width, int height, int* stride) {
  HDC dc = Dc();
  if (!dc) return nullptr;
  if (!bitmap_ || width > canvasWidth_ || height > canvasHeight_) {
    int newWidth = std::max(width, canvasWidth_);
    int newHeight = std::max(height, canvasHeight_);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = newWidth;
    info.bmiHeader.biHeight = -newHeight;  // top-down, row by row as the picture
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!made || !bits) {
      if (made) DeleteObject(made);
      return nullptr;
    }
    HGDIOBJ old = SelectObject(dc, made);
    if (!firstBitmap_) firstBitmap_ = old;
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = made;
    bits_ = static_cast<std::uint32_t*>(bits);
    canvasWidth_ = newWidth;
    canvasHeight_ = newHeight;
  }
  *stride = canvasWidth_;
  return bits_;
}

Size Win32Glyphs::MeasureText(const FontSpec& font, std::string_view text) {
  HFONT handle = FontOf(font);
  auto key = std::make_pair(std::make_tuple(std::string(font.family), font.pixelSize, font.bold),
                            std::string(text));
  if (auto it = extents_.find(key); it != extents_.end()) return it->second;
  HDC dc = Dc();
  if (!dc) return {};
  std::wstring wide = Utf8ToWide(text);
  HGDIOBJ old = SelectObject(dc, handle);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old);
  Size measured{size.cx, size.cy};
  extents_.emplace(std::move(key), measured);
  return measured;
}

void Win32Glyphs::DrawText(PixelSurface& surface, int x, int y, const FontSpec& font,
                           std::string_view text, Pixel colour) {
  Size extent = MeasureText(font, text);
  // The part of the picture the text covers.
  int left = std::max(0, x);
  int top = std::max(0, y);
  int right = std::min(surface.width, x + extent.width);
  int bottom = std::min(surface.height, y + extent.height);
  if (right <= left || bottom <= top) return;
  int width = right - left;
  int height = bottom - top;
  int stride = 0;
  std::uint32_t* pixels = Canvas(width, height, &stride);
  if (!pixels) return;
  GdiFlush();  // GDI may still be writing to the canvas
  auto w = static_cast<std::size_t>(width);
  auto rowLength = static_cast<std::size_t>(stride);
  for (int row = 0; row < height; ++row) {
    std::copy_n(&surface.pixels[surface.Index(left, top + row)], w,
                pixels + static_cast<std::size_t>(row) * rowLength);
  }
  HDC dc = Dc();
  HGDIOBJ oldFont = SelectObject(dc, FontOf(font));
  SetBkMode(dc, TRANSPARENT);
  // A pixel is 0x00RRGGBB, a COLORREF 0x00BBGGRR.
  SetTextColor(dc, RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
  std::wstring wide = Utf8ToWide(text);
  // Clipped to the covered part, as the DIB section may be larger.
  RECT clip{0, 0, width, height};
  ExtTextOutW(dc, x - left, y - top, ETO_CLIPPED, &clip, wide.c_str(),
              static_cast<UINT>(wide.size()), nullptr);
  GdiFlush();
  for (int row = 0; row < height; ++row) {
    std::copy_n(pixels + static_cast<std::size_t>(row) * rowLength, w,
                &surface.pixels[surface.Index(left, top + row)]);
  }
  SelectObject(dc, oldFont);
}

}  // namespace oriwen::win32
