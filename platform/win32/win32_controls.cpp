// The controls of the program's windows: made from their layout rows, and
// every property the core sets and reads.
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_window_parts.h"
// After windows.h, which the shell's header brings.
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

namespace oriwen::win32 {

namespace {

constexpr int kFirstControlId = 100;
constexpr Pixel kWhite = 0x00FFFFFF;

std::string WindowText(HWND hwnd) {
  int length = GetWindowTextLengthW(hwnd);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  int got = GetWindowTextW(hwnd, wide.data(), length + 1);
  wide.resize(static_cast<std::size_t>(std::max(0, got)));
  return WideToUtf8(wide);
}

// Gives a control the font its text fits in; the monospaced previews keep
// theirs.
void FitFont(HWND hwnd, const ControlSpec& laidOut, const std::wstring& text) {
  if (!hwnd || text.empty() || (laidOut.flags & kControlMonospace)) return;
  HFONT font = FittedControlFont(hwnd, text);
  if (reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)) != font) {
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
}

// A drop-down list's window also holds its open list, below the box (the
// box itself is as high as its font makes it): made only as high as the box
// laid out, the list would open with no height and show nothing.
constexpr int kOpenListHeight = 240;

int WindowHeight(const ControlSpec& laidOut, int height) {
  return laidOut.kind == ControlKind::ComboBox ? height + kOpenListHeight : height;
}

// A label without a mouse role: the layout calls it disabled so that a
// press on it reaches the window beneath, but a disabled static control is
// drawn grey. It stays enabled, drawn as plain text, and lets the press
// through by answering the hit test as transparent.
bool PassesPresses(const ControlSpec& laidOut) {
  return laidOut.kind == ControlKind::Label && (laidOut.flags & kControlDisabled) != 0;
}

LRESULT CALLBACK PassPressesProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR /*id*/, DWORD_PTR /*data*/) {
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// (Re)makes a canvas's bitmap at the control's size, white.
void MakeCanvasBitmap(ControlRecord& control, int width, int height) {
  if (control.bitmap) DeleteObject(control.bitmap);
  control.bitmap = nullptr;
  control.pixels = nullptr;
  control.bitmapWidth = 0;
  control.bitmapHeight = 0;
  if (width > 0 && height > 0) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, as the core's pictures
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    control.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    control.pixels = static_cast<std::uint32_t*>(bits);
    if (control.pixels) {
      control.bitmapWidth = width;
      control.bitmapHeight = height;
      std::fill_n(control.pixels,
                  static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kWhite);
    }
  }
  if (control.hwnd) {
    SetWindowLongPtrW(control.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control.bitmap));
    InvalidateRect(control.hwnd, nullptr, FALSE);
  }
}

}  // namespace

void Win32Windows::CreateControl(WindowRecord& record, const ControlSpec& laidOut) {
  ControlRecord& control = record.controls.emplace_back();
  control.laidOut = laidOut;
  control.text = std::string(laidOut.text);
  control.visible = (laidOut.flags & kControlHidden) == 0;
  control.enabled = (laidOut.flags & kControlDisabled) == 0;
  // A canvas laid out above or left of the window (the keyboard's working
  // pictures, which the program keeps itself) is never seen: it gets its
  // window and bitmap only if it is ever placed where it can be.
  if (laidOut.kind == ControlKind::Canvas && OutOfSight(laidOut)) return;
  MakeControlWindow(record, control);
}

bool Win32Windows::OutOfSight(const ControlSpec& place) {
  return place.x + place.width <= 0 || place.y + place.height <= 0;
}

void Win32Windows::MakeControlWindow(WindowRecord& record, ControlRecord& control) {
  const ControlSpec& laidOut = control.laidOut;
  const wchar_t* windowClass = nullptr;
  DWORD style = WS_CHILD;
  if (control.visible) style |= WS_VISIBLE;
  if (!control.enabled && !PassesPresses(laidOut)) style |= WS_DISABLED;
  switch (laidOut.kind) {
    case ControlKind::ToggleButton:
      windowClass = L"BUTTON";
      // Multi-line: a narrow upright button shows its text one character
      // a line.
      style |= BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_MULTILINE;
      break;
    case ControlKind::CheckBox:
      windowClass = L"BUTTON";
      style |= BS_AUTOCHECKBOX;
      break;
    case ControlKind::RadioButton:
      windowClass = L"BUTTON";
      style |= BS_AUTORADIOBUTTON;
      break;
    case ControlKind::PushButton:
      windowClass = L"BUTTON";
      style |= BS_PUSHBUTTON;
      break;
    case ControlKind::Label:
      windowClass = L"STATIC";
      // A monospaced label draws its own lines, one font size apart.
      style |= (laidOut.flags & kControlMonospace) ? SS_OWNERDRAW : SS_LEFT;
      if (laidOut.flags & kControlClickable) style |= SS_NOTIFY;
      break;
    case ControlKind::Edit:
      windowClass = L"EDIT";
      style |= WS_BORDER;
      style |= (laidOut.flags & kControlMultiLine) ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL;
      if (laidOut.flags & kControlReadOnly) style |= ES_READONLY;
      if (laidOut.flags & kControlCentred) style |= ES_CENTER;
      break;
    case ControlKind::ComboBox:
      windowClass = L"COMBOBOX";
      style |= CBS_DROPDOWNLIST | WS_VSCROLL;
      break;
    case ControlKind::HScrollBar:
      windowClass = L"SCROLLBAR";
      style |= SBS_HORZ;
      break;
    case ControlKind::Canvas: windowClass = kCanvasClass; break;
    case ControlKind::Timer:
    case ControlKind::TrayIcon:
    case ControlKind::MidiComponent: return;  // no window of their own
  }
  std::wstring text = Utf8ToWide(control.text);
  auto id = static_cast<std::intptr_t>(kFirstControlId + (&control - record.controls.data()));
  control.hwnd = CreateWindowExW(0, windowClass, text.c_str(), style, laidOut.x, laidOut.y,
                                 laidOut.width, WindowHeight(laidOut, laidOut.height), record.hwnd,
                                 reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), nullptr);
  if (control.hwnd && PassesPresses(laidOut))
    SetWindowSubclass(control.hwnd, PassPressesProc, 0, 0);
  HFONT font = (laidOut.flags & kControlMonospace) ? MonospaceFont() : ControlFont();
  SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  FitFont(control.hwnd, laidOut, text);
  if (laidOut.kind == ControlKind::Canvas) MakeCanvasBitmap(control, laidOut.width, laidOut.height);
}

ControlRecord* Win32Windows::Control(WindowId window, std::string_view control) {
  WindowRecord* record = Get(window);
  return record ? record->Find(control) : nullptr;
}

const ControlRecord* Win32Windows::Control(WindowId window, std::string_view control) const {
  const WindowRecord* record = Get(window);
  return record ? record->Find(control) : nullptr;
}

HWND Win32Windows::ControlHandle(WindowId window, std::string_view control) const {
  const ControlRecord* c = Control(window, control);
  return c ? c->hwnd : nullptr;
}

void Win32Windows::SetChecked(WindowId window, std::string_view control, bool checked) {
  if (HWND hwnd = ControlHandle(window, control))
    SendMessageW(hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Win32Windows::Checked(WindowId window, std::string_view control) const {
  HWND hwnd = ControlHandle(window, control);
  return hwnd && SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32Windows::SetTag(WindowId window, std::string_view control, std::string tag) {
  if (ControlRecord* c = Control(window, control)) c->tag = std::move(tag);
}

std::string Win32Windows::Tag(WindowId window, std::string_view control) const {
  const ControlRecord* c = Control(window, control);
  return c ? c->tag : std::string();
}

void Win32Windows::SetControlBackground(WindowId window, std::string_view control, Colour colour) {
  ControlRecord* c = Control(window, control);
  if (!c) return;
  c->hasBackground = true;
  c->background = colour;
  if (c->brush) DeleteObject(c->brush);
  c->brush = CreateSolidBrush(ToColorRef(colour));
  if (c->hwnd) InvalidateRect(c->hwnd, nullptr, TRUE);
}

void Win32Windows::SetText(WindowId window, std::string_view control, std::string_view text) {
  ControlRecord* c = Control(window, control);
  if (!c) return;
  c->text = std::string(text);
  if (c->hwnd) {
    std::wstring wide = Utf8ToWide(text);
    SetWindowTextW(c->hwnd, wide.c_str());
    FitFont(c->hwnd, c->laidOut, wide);
  } else if (c->laidOut.kind == ControlKind::TrayIcon) {
    WindowRecord* record = Get(window);
    if (record && record->trayIconShown) {
      NOTIFYICONDATAW icon{};
      icon.cbSize = sizeof icon;
      icon.hWnd = record->hwnd;
      icon.uID = kTrayIconId;
      icon.uFlags = NIF_TIP;
      CopyWide(icon.szTip, text);
      Shell_NotifyIconW(NIM_MODIFY, &icon);
    }
  }
}

std::string Win32Windows::Text(WindowId window, std::string_view control) const {
  const ControlRecord* c = Control(window, control);
  if (!c) return {};
  return c->hwnd ? WindowText(c->hwnd) : c->text;
}

void Win32Windows::SetControlVisible(WindowId window, std::string_view control, bool visible) {
  ControlRecord* c = Control(window, control);
  if (!c) return;
  c->visible = visible;
  if (c->hwnd) ShowWindow(c->hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

bool Win32Windows::ControlVisible(WindowId window, std::string_view control) const {
  const ControlRecord* c = Control(window, control);
  if (!c) return false;
  // The control's own state, whether or not its window is shown.
  if (c->hwnd) return (GetWindowLongPtrW(c->hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
  return c->visible;
}

void Win32Windows::SetEnabled(WindowId window, std::string_view control, bool enabled) {
  ControlRecord* c = Control(window, control);
  if (!c) return;
  c->enabled = enabled;
  if (c->hwnd && !PassesPresses(c->laidOut)) EnableWindow(c->hwnd, enabled ? TRUE : FALSE);
}

bool Win32Windows::Enabled(WindowId window, std::string_view control) const {
  const ControlRecord* c = Control(window, control);
  if (!c) return false;
  if (PassesPresses(c->laidOut)) return c->enabled;
  return c->hwnd ? IsWindowEnabled(c->hwnd) != FALSE : c->enabled;
}

void Win32Windows::SetPlace(WindowId window, std::string_view control, Rect place) {
  ControlRecord* c = Control(window, control);
  if (!c) return;
  c->laidOut.x = place.left;
  c->laidOut.y = place.top;
  c->laidOut.width = place.Width();
  c->laidOut.height = place.Height();
  if (!c->hwnd) {
    WindowRecord* record = Get(window);
    if (c->laidOut.kind == ControlKind::Canvas && !OutOfSight(c->laidOut) && record)
      MakeControlWindow(*record, *c);
    return;
  }
  // Drawn anew where it lands rather than its old pixels carried along:
  // under Wine a button slid into the window from below its edge (the length
  // buttons as the keyboard opens, or sideways as it lengthens) kept stray
  // bars of what had been copied with it, until something redrew it whole.
  SetWindowPos(c->hwnd, nullptr, place.left, place.top, place.Width(),
               WindowHeight(c->laidOut, place.Height()),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  InvalidateRect(c->hwnd, nullptr, TRUE);
  // Its text laid out again for the new size.
  if (c->laidOut.kind != ControlKind::Canvas && c->laidOut.kind != ControlKind::ComboBox) {
    FitFont(c->hwnd, c->laidOut, Utf8ToWide(c->text));
  }
  if (c->laidOut.kind == ControlKind::Canvas &&
      (c->bitmapWidth != place.Width() || c->bitmapHeight != place.Height())) {
    MakeCanvasBitmap(*c, place.Width(), place.Height());
  }
}

Rect Win32Windows::Place(WindowId window, std::string_view control) const {
  const ControlRecord* c = Control(window, control);
  if (!c) return {};
  if (!c->hwnd) {
    const ControlSpec& s = c->laidOut;
    return {s.x, s.y, s.x + s.width, s.y + s.height};
  }
  RECT r{};
  GetWindowRect(c->hwnd, &r);
  MapWindowPoints(nullptr, GetParent(c->hwnd), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

Rect Win32Windows::ScreenRect(WindowId window, std::string_view control) const {
  HWND hwnd = ControlHandle(window, control);
  RECT r{};
  if (hwnd) GetWindowRect(hwnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}

void Win32Windows::SetItems(WindowId window, std::string_view control,
                            std::span<const std::string> items) {
  HWND hwnd = ControlHandle(window, control);
  if (!hwnd) return;
  SendMessageW(hwnd, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    std::wstring wide = Utf8ToWide(item);
    SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }
  // The open list as wide as its widest item; the closed box (nothing
  // chosen yet) in the control font.
  WidenComboBoxList(hwnd);
  FitComboBoxFace(hwnd);
}

std::vector<std::string> Win32Windows::Items(WindowId window, std::string_view control) const {
  std::vector<std::string> items;
  HWND hwnd = ControlHandle(window, control);
  if (!hwnd) return items;
  auto count = static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) items.push_back(WideToUtf8(ComboBoxItem(hwnd, i)));
  return items;
}

void Win32Windows::SetSelection(WindowId window, std::string_view control, int index) {
  HWND hwnd = ControlHandle(window, control);
  if (!hwnd) return;
  SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index < 0 ? -1 : index), 0);
  FitComboBoxFace(hwnd);
}

int Win32Windows::Selection(WindowId window, std::string_view control) const {
  HWND hwnd = ControlHandle(window, control);
  if (!hwnd) return -1;
  auto selection = static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
  return selection < 0 ? -1 : selection;
}

void Win32Windows::SetScrollRange(WindowId window, std::string_view control, ScrollRange range) {
  HWND hwnd = ControlHandle(window, control);
  if (!hwnd) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE;
  info.nMin = range.minimum;
  info.nMax = std::max(range.minimum, range.maximum);
  SetScrollInfo(hwnd, SB_CTL, &info, TRUE);
}

ScrollRange Win32Windows::GetScrollRange(WindowId window, std::string_view control) const {
  HWND hwnd = ControlHandle(window, control);
  if (!hwnd) return {};
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE;
  GetScrollInfo(hwnd, SB_CTL, &info);
  return {info.nMin, info.nMax};
}

void Win32Windows::SetScrollPosition(WindowId window, std::string_view control, int position) {
  HWND hwnd = ControlHandle(window, control);
  if (!hwnd) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  info.nPos = position;  // the scroll bar keeps it within its range
  SetScrollInfo(hwnd, SB_CTL, &info, TRUE);
}

int Win32Windows::ScrollPosition(WindowId window, std::string_view control) const {
  HWND hwnd = ControlHandle(window, control);
  if (!hwnd) return 0;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  GetScrollInfo(hwnd, SB_CTL, &info);
  return info.nPos;
}

void Win32Windows::ShowCanvas(WindowId window, std::string_view control,
                              const PixelSurface& picture, Point origin) {
  ControlRecord* c = Control(window, control);
  if (!c || !c->pixels) return;
  // Both are 0x00RRGGBB, row by row from the top: copied as they are.
  for (int y = 0; y < c->bitmapHeight; ++y) {
    std::uint32_t* row =
        c->pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(c->bitmapWidth);
    for (int x = 0; x < c->bitmapWidth; ++x) {
      int sx = origin.x + x;
      int sy = origin.y + y;
      row[x] = picture.Contains(sx, sy) ? picture.At(sx, sy) : kWhite;
    }
  }
  if (c->hwnd) InvalidateRect(c->hwnd, nullptr, FALSE);
}

void Win32Windows::SetFocus(WindowId window, std::string_view control) {
  if (HWND hwnd = ControlHandle(window, control)) ::SetFocus(hwnd);
}

Point Win32Windows::CursorPosition() const {
  POINT p{};
  GetCursorPos(&p);
  return {p.x, p.y};
}

void Win32Windows::SetCapture(WindowId window, std::string_view control) {
  if (HWND hwnd = ControlHandle(window, control)) ::SetCapture(hwnd);
}

void Win32Windows::ReleaseCapture() { ::ReleaseCapture(); }

HWND Win32Windows::ToolTipsOf(WindowRecord& record) {
  if (record.toolTips && IsWindow(record.toolTips)) return record.toolTips;
  record.toolTips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                    record.hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Long tips break into lines.
  if (record.toolTips) SendMessageW(record.toolTips, TTM_SETMAXTIPWIDTH, 0, 400);
  return record.toolTips;
}

void Win32Windows::AddToolTip(WindowId window, std::string_view control, std::string_view text) {
  WindowRecord* record = Get(window);
  ControlRecord* c = record ? record->Find(control) : nullptr;
  if (!c || !c->hwnd) return;
  // Making the tool-tip control costs a window start-up's worth of time and
  // shows nothing until the pointer rests on the shown window: a hidden
  // window gets its tips when it is first shown.
  if (!IsWindowVisible(record->hwnd)) {
    record->pendingTips.push_back({std::string(control), std::string(text)});
    return;
  }
  AttachToolTip(*record, *c, text);
}

void Win32Windows::AttachPendingToolTips(WindowRecord& record) {
  std::vector<WindowRecord::PendingTip> pending = std::move(record.pendingTips);
  record.pendingTips.clear();
  for (const WindowRecord::PendingTip& tip : pending) {
    if (ControlRecord* c = record.Find(tip.control); c && c->hwnd) AttachToolTip(record, *c, tip.text);
  }
}

void Win32Windows::AttachToolTip(WindowRecord& record, const ControlRecord& control,
                                 std::string_view text) {
  HWND tips = ToolTipsOf(record);
  if (!tips) return;
  std::wstring wide = Utf8ToWide(text);
  TOOLINFOW tool{};
  // The size every version of the common controls accepts.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_CENTERTIP | TTF_SUBCLASS;
  tool.hwnd = record.hwnd;
  tool.uId = reinterpret_cast<UINT_PTR>(control.hwnd);
  tool.lpszText = wide.data();
  // A second tip for the same control replaces the first.
  SendMessageW(tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string Win32Windows::FocusedControl(WindowId window) const {
  WindowId owner = kNoWindow;
  const ControlRecord* c = nullptr;
  if (FindControl(GetFocus(), owner, c) && owner == window) return std::string(c->laidOut.name);
  return {};
}

}  // namespace oriwen::win32
