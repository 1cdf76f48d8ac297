#pragma once
#include <string>

#include "platform/geometry.h"
#include "platform/win32/win32_api.h"

namespace oriwen::win32 {

// The screen font of the program's controls, and the monospaced one.
HFONT ControlFont();
HFONT MonospaceFont();

// A control's text in a font: the room the control gives it (beside a check
// box's box, inside a button's edge, beside a list's arrow) and the size it
// takes there as the control draws it (wrapped at the room's width in a
// label or a multi-line button).
struct TextFit {
  Rect room;
  Size extent;
  bool fits = true;
};
TextFit MeasureControlText(HWND hwnd, HFONT font, const std::wstring& text);
// The control font where the text fits the control, else the face narrowed
// step by step, then smaller, until it does.
HFONT FittedControlFont(HWND hwnd, const std::wstring& text);

}  // namespace oriwen::win32
