// Text measured and drawn with GDI onto the core's pictures.
#include "platform/win32/win32_glyphs.h"

#include <algorithm>

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_text.h"

namespace oriwen::win32 {

Win32Glyphs::~Win32Glyphs() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT Win32Glyphs::FontOf(const FontSpec& font) {
  auto key = std::make_tuple(std::string(font.family), font.pixelSize, font.bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  std::wstring face = Utf8ToWide(font.family);
  HFONT made = CreateFontW(-font.pixelSize, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                           FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
  fonts_[key] = made;
  return made;
}

Size Win32Glyphs::MeasureText(const FontSpec& font, std::string_view text) {
  std::wstring wide = Utf8ToWide(text);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOf(font));
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old);
  DeleteDC(dc);
  return {size.cx, size.cy};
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
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, row by row as the picture
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  auto w = static_cast<std::size_t>(width);
  for (int row = 0; row < height; ++row) {
    std::copy_n(&surface.pixels[surface.Index(left, top + row)], w,
                pixels + static_cast<std::size_t>(row) * w);
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, FontOf(font));
  SetBkMode(dc, TRANSPARENT);
  // A pixel is 0x00RRGGBB, a COLORREF 0x00BBGGRR.
  SetTextColor(dc, RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
  std::wstring wide = Utf8ToWide(text);
  TextOutW(dc, x - left, y - top, wide.c_str(), static_cast<int>(wide.size()));
  GdiFlush();
  for (int row = 0; row < height; ++row) {
    std::copy_n(pixels + static_cast<std::size_t>(row) * w, w,
                &surface.pixels[surface.Index(left, top + row)]);
  }
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

}  // namespace oriwen::win32
