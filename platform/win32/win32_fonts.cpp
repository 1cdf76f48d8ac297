// The fonts of the program's controls, and the room a control gives its
// text. The windows are laid out for 宋体 at 12 pixels; a few controls are
// narrower than their text even in that face, and get it narrowed (then
// smaller) until it fits. A drop-down list fits the face to the item it
// shows, and opens wide enough for its widest item.
#include <algorithm>
#include <map>
#include <utility>

#include "platform/win32/win32_platform.h"

namespace oriwen::win32 {

namespace {

constexpr int kLaidOutPixels = 12;
constexpr int kSmallestPixels = 8;
// Windows draws a check box's or radio button's box 13 pixels wide.
constexpr int kIndicator = 13;
// Inside a push button's raised edge and focus rectangle, left and right.
constexpr int kButtonInset = 3;
// An edit box's or list's text keeps this much from its sides.
constexpr int kLineMargin = 2;

HFONT MakeFont(int height, int width, DWORD pitchAndFamily) {
  // The Simplified Chinese system font; where it is missing the system
  // picks a face of the same character set. A width of 0 is the face's
  // own; a smaller one narrows every glyph.
  return CreateFontW(-height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily,
                     L"\u5B8B\u4F53");
}

// Every narrowed or smaller face made, kept for the run (controls hold them).
HFONT FontOfSize(int height, int width) {
  static std::map<std::pair<int, int>, HFONT> made;
  auto [it, added] = made.try_emplace({height, width}, nullptr);
  if (added) it->second = MakeFont(height, width, DEFAULT_PITCH | FF_DONTCARE);
  return it->second;
}

enum class TextKind { Label, Box, Button, Line, List, None };

TextKind KindOf(HWND hwnd, LONG_PTR& style) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  if (lstrcmpiW(name, L"STATIC") == 0) {
    return (style & SS_TYPEMASK) == SS_OWNERDRAW ? TextKind::None : TextKind::Label;
  }
  if (lstrcmpiW(name, L"BUTTON") == 0) {
    const LONG_PTR type = style & BS_TYPEMASK;
    const bool box = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                     type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
    return box && !(style & BS_PUSHLIKE) ? TextKind::Box : TextKind::Button;
  }
  if (lstrcmpiW(name, L"EDIT") == 0) {
    return (style & ES_MULTILINE) ? TextKind::None : TextKind::Line;
  }
  if (lstrcmpiW(name, L"COMBOBOX") == 0) return TextKind::List;
  return TextKind::None;
}

int AverageWidth(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmAveCharWidth;
}

}  // namespace

HFONT ControlFont() {
  static HFONT font = MakeFont(kLaidOutPixels, 0, DEFAULT_PITCH | FF_DONTCARE);
  return font;
}

HFONT MonospaceFont() {
  static HFONT font = MakeFont(kLaidOutPixels, 0, FIXED_PITCH | FF_MODERN);
  return font;
}

TextFit MeasureControlText(HWND hwnd, HFONT font, const std::wstring& text) {
  TextFit fit;
  LONG_PTR style = 0;
  const TextKind kind = KindOf(hwnd, style);
  RECT room{};
  GetClientRect(hwnd, &room);
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font);
  switch (kind) {
    case TextKind::Box: {
      // The text starts half a digit's width after the box.
      SIZE digit{};
      GetTextExtentPoint32W(dc, L"0", 1, &digit);
      room.left += kIndicator + digit.cx / 2;
      break;
    }
    case TextKind::Button:
      // Across, inside the edge; down, the text is centred and only the
      // button's own edges clip it.
      InflateRect(&room, -kButtonInset, 0);
      break;
    case TextKind::List:
      // Beside the drop-down arrow.
      room.right -= GetSystemMetrics(SM_CXVSCROLL);
      InflateRect(&room, -kLineMargin, 0);
      break;
    case TextKind::Line: InflateRect(&room, -kLineMargin, 0); break;
    case TextKind::Label:
    case TextKind::None: break;
  }
  fit.room = {room.left, room.top, room.right, room.bottom};
  if (kind == TextKind::None || text.empty()) {
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return fit;
  }
  const bool wraps =
      kind == TextKind::Label || (kind == TextKind::Button && (style & BS_MULTILINE));
  if (kind == TextKind::Line || kind == TextKind::List) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    fit.extent = {size.cx, metrics.tmHeight};
  } else {
    // As the control draws it: wrapped at its width where it wraps, with
    // & marking the access key.
    RECT box{0, 0, room.right - room.left, 0};
    UINT format = DT_CALCRECT | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
    fit.extent = {box.right - box.left, box.bottom - box.top};
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  fit.fits = fit.extent.width <= fit.room.Width() && fit.extent.height <= fit.room.Height();
  return fit;
}

HFONT FittedControlFont(HWND hwnd, const std::wstring& text) {
  HFONT font = ControlFont();
  if (MeasureControlText(hwnd, font, text).fits) return font;
  // Narrower glyphs of the same height first: down to two thirds of the
  // face's own width, one pixel of average width at a time.
  const int average = std::max(1, AverageWidth(font));
  const int narrowest = std::max(1, (average * 2 + 2) / 3);
  for (int width = average - 1; width >= narrowest; --width) {
    font = FontOfSize(kLaidOutPixels, width);
    if (MeasureControlText(hwnd, font, text).fits) return font;
  }
  // Then smaller, at the face's own width: a text too tall for its label
  // reads better a pixel smaller than squeezed.
  for (int height = kLaidOutPixels - 1; height >= kSmallestPixels; --height) {
    font = FontOfSize(height, 0);
    if (MeasureControlText(hwnd, font, text).fits) return font;
  }
  return font;
}

std::wstring ComboBoxItem(HWND combo, int index) {
  const auto at = static_cast<WPARAM>(index);
  auto length = static_cast<int>(SendMessageW(combo, CB_GETLBTEXTLEN, at, 0));
  if (length <= 0) return {};
  std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
  auto got = static_cast<int>(
      SendMessageW(combo, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(item.data())));
  item.resize(static_cast<std::size_t>(std::max(0, got)));
  return item;
}

void FitComboBoxFace(HWND combo) {
  if (!combo) return;
  const auto selected = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
  HFONT font =
      selected < 0 ? ControlFont() : FittedControlFont(combo, ComboBoxItem(combo, selected));
  if (reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0)) != font) {
    SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
}

int ComboListTextRoom(int listWidth) {
  // A one-pixel border each side, the vertical scroll bar of a long list,
  // and the margin each item keeps from the list's sides.
  return listWidth - 2 * GetSystemMetrics(SM_CXBORDER) - GetSystemMetrics(SM_CXVSCROLL) -
         2 * kLineMargin;
}

void WidenComboBoxList(HWND combo) {
  if (!combo) return;
  // Measured in the control font: a face narrowed for the shown item is
  // never wider, so the width holds whichever item is chosen.
  HDC dc = GetDC(combo);
  HGDIOBJ old = SelectObject(dc, ControlFont());
  int widest = 0;
  const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const std::wstring item = ComboBoxItem(combo, i);
    SIZE size{};
    GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  SelectObject(dc, old);
  ReleaseDC(combo, dc);
  RECT box{};
  GetWindowRect(combo, &box);
  // The width whose room is the widest item: the item plus what the list
  // keeps around its text.
  const int needed = widest - ComboListTextRoom(0);
  SendMessageW(combo, CB_SETDROPPEDWIDTH,
               static_cast<WPARAM>(std::max(needed, static_cast<int>(box.right - box.left))), 0);
}

}  // namespace oriwen::win32
