#pragma once
// What the window files of the Windows shell share: the window classes, the
// notification-area icon's messages and the text and colour conversions.
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"
// After windows.h, which the shell's header brings.
#include <algorithm>
#include <string>
#include <string_view>

namespace oriwen::win32 {

inline constexpr const wchar_t* kWindowClass = L"OriwenWindow";
inline constexpr const wchar_t* kCanvasClass = L"OriwenCanvas";
// The notification-area icon's messages to its window.
inline constexpr UINT kTrayMessage = WM_APP + 1;
inline constexpr UINT kTrayIconId = 1;

inline COLORREF ToColorRef(Colour colour) { return colour; }

// Copies text into a fixed buffer without splitting a surrogate pair.
template <std::size_t N>
void CopyWide(wchar_t (&to)[N], std::string_view utf8) {
  std::wstring wide = Utf8ToWide(utf8);
  std::size_t length = std::min(wide.size(), N - 1);
  if (length > 0 && length < wide.size() && wide[length - 1] >= 0xD800 &&
      wide[length - 1] < 0xDC00) {
    --length;
  }
  std::copy_n(wide.data(), length, to);
  to[length] = L'\0';
}

// The program's icon, from its resources.
HICON ProgramIcon();
// Registers the program's window and canvas classes, once
// (win32_window_procedure.cpp).
void RegisterClasses();

}  // namespace oriwen::win32
