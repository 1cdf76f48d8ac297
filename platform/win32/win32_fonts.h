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

// A drop-down list box. The closed box shows its current item in the face
// that item fits (the control font unless the item is too long for the
// box), so a long item elsewhere in the list narrows nothing; called again
// whenever the selection changes.
void FitComboBoxFace(HWND combo);
// The open list made wide enough for its widest item in the control font,
// so every item shows whole there; never narrower than the box.
void WidenComboBoxList(HWND combo);
// The room the open list gives an item's text when it is this wide (the
// list's own width, as CB_GETDROPPEDWIDTH tells it): inside its border,
// its scroll bar and the items' margins.
int ComboListTextRoom(int listWidth);
// An item of a combo box's list.
std::wstring ComboBoxItem(HWND combo, int index);

}  // namespace oriwen::win32
