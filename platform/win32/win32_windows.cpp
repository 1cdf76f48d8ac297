// Windows and controls from layout tables, their messages turned into calls
// of the core's event API, the window-procedure layers and the named timers.
#include "platform/win32/win32_platform.h"
// After windows.h, which the shell's header brings.
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "app/events.h"

namespace oriwen::win32 {
namespace {

constexpr const wchar_t* kWindowClass = L"OriwenWindow";
constexpr const wchar_t* kCanvasClass = L"OriwenCanvas";
constexpr int kFirstControlId = 100;
constexpr WORD kIconResource = 1;
// The notification-area icon's messages to its window.
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT kTrayIconId = 1;
constexpr Pixel kWhite = 0x00FFFFFF;

COLORREF ToColorRef(Colour colour) { return colour; }

std::string WindowText(HWND hwnd) {
  int length = GetWindowTextLengthW(hwnd);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  int got = GetWindowTextW(hwnd, wide.data(), length + 1);
  wide.resize(static_cast<std::size_t>(std::max(0, got)));
  return WideToUtf8(wide);
}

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

Point ClientPoint(LPARAM lParam) {
  // Signed: a captured mouse reports points left of and above the control.
  return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LRESULT CALLBACK ProgramWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Shell* shell = Shell::Current();
  if (!shell) return DefWindowProcW(hwnd, message, wParam, lParam);
  return shell->windows.WindowProcedure(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK CanvasWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Shell* shell = Shell::Current();
  if (!shell) return DefWindowProcW(hwnd, message, wParam, lParam);
  return shell->windows.CanvasProcedure(hwnd, message, wParam, lParam);
}

template <ProcedureLayer L>
LRESULT CALLBACK LayerThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Shell::Current()->windows.LayerMessage(L, hwnd, message, wParam, lParam);
}

WNDPROC ThunkOf(ProcedureLayer layer) {
  switch (layer) {
    case ProcedureLayer::ProgramChain: return &LayerThunk<ProcedureLayer::ProgramChain>;
    case ProcedureLayer::kCount: break;
  }
  return nullptr;
}

HICON ProgramIcon() {
  return LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource));
}

void RegisterClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  INITCOMMONCONTROLSEX common{sizeof common, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&common);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window{};
  window.cbSize = sizeof window;
  window.style = CS_DBLCLKS;
  window.lpfnWndProc = &ProgramWindowProc;
  window.hInstance = instance;
  window.hIcon = ProgramIcon();
  window.hIconSm = window.hIcon;
  window.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window.lpszClassName = kWindowClass;
  RegisterClassExW(&window);

  WNDCLASSEXW canvas{};
  canvas.cbSize = sizeof canvas;
  canvas.lpfnWndProc = &CanvasWindowProc;
  canvas.hInstance = instance;
  canvas.hCursor = window.hCursor;
  canvas.lpszClassName = kCanvasClass;
  RegisterClassExW(&canvas);
}

std::size_t LayerIndex(ProcedureLayer layer) { return static_cast<std::size_t>(layer); }

HFONT MakeFont(DWORD pitchAndFamily) {
  // The Simplified Chinese system font at 9 points; where it is missing the
  // system picks a face of the same character set.
  return CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily,
                     L"\u5B8B\u4F53");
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

HFONT ControlFont() {
  static HFONT font = MakeFont(DEFAULT_PITCH | FF_DONTCARE);
  return font;
}

HFONT MonospaceFont() {
  static HFONT font = MakeFont(FIXED_PITCH | FF_MODERN);
  return font;
}

ControlRecord* WindowRecord::Find(std::string_view control) {
  for (auto& c : controls) {
    if (c.laidOut.name == control) return &c;
  }
  return nullptr;
}

const ControlRecord* WindowRecord::Find(std::string_view control) const {
  return const_cast<WindowRecord*>(this)->Find(control);
}

Win32Windows::~Win32Windows() {
  for (auto& [id, record] : windows_) Release(record);
}

WindowId Win32Windows::CreateFromLayout(const WindowLayout& layout, WindowId owner, bool modal) {
  RegisterClasses();
  WindowId id = next_++;
  WindowRecord& record = windows_[id];
  record.name = std::string(layout.name);
  record.owner = owner;
  record.modal = modal && Handle(owner) != nullptr;
  record.background = GetSysColor(COLOR_BTNFACE);
  record.brush = CreateSolidBrush(ToColorRef(record.background));
  std::wstring title = Utf8ToWide(layout.title);
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  record.hwnd = CreateWindowExW(0, kWindowClass, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                layout.width, layout.height, Handle(owner), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  // The records stay where they are: controls are looked up by name.
  record.controls.reserve(layout.controls.size());
  for (const ControlSpec& laidOut : layout.controls) CreateControl(record, laidOut);
  RECT client{};
  if (record.hwnd) GetClientRect(record.hwnd, &client);
  record.lastClient = {client.right, client.bottom};
  if (record.modal) EnableWindow(Handle(owner), FALSE);
  return id;
}

void Win32Windows::CreateControl(WindowRecord& record, const ControlSpec& laidOut) {
  ControlRecord& control = record.controls.emplace_back();
  control.laidOut = laidOut;
  control.text = std::string(laidOut.text);
  control.visible = (laidOut.flags & kControlHidden) == 0;
  control.enabled = (laidOut.flags & kControlDisabled) == 0;
  const wchar_t* windowClass = nullptr;
  DWORD style = WS_CHILD;
  if (control.visible) style |= WS_VISIBLE;
  if (!control.enabled) style |= WS_DISABLED;
  switch (laidOut.kind) {
    case ControlKind::ToggleButton:
      windowClass = L"BUTTON";
      style |= BS_AUTOCHECKBOX | BS_PUSHLIKE;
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
  std::wstring text = Utf8ToWide(laidOut.text);
  auto id = static_cast<std::intptr_t>(kFirstControlId + record.controls.size() - 1);
  control.hwnd = CreateWindowExW(0, windowClass, text.c_str(), style, laidOut.x, laidOut.y,
                                 laidOut.width, laidOut.height, record.hwnd,
                                 reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), nullptr);
  HFONT font = (laidOut.flags & kControlMonospace) ? MonospaceFont() : ControlFont();
  SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (laidOut.kind == ControlKind::Canvas) MakeCanvasBitmap(control, laidOut.width, laidOut.height);
}

void Win32Windows::Release(WindowRecord& record) {
  for (ControlRecord& control : record.controls) {
    if (control.brush) DeleteObject(control.brush);
    if (control.bitmap) DeleteObject(control.bitmap);
    control.brush = nullptr;
    control.bitmap = nullptr;
    control.pixels = nullptr;
  }
  if (record.brush) DeleteObject(record.brush);
  record.brush = nullptr;
}

void Win32Windows::Forget(WindowId window) {
  WindowRecord* record = Get(window);
  if (!record) return;
  if (record->trayIconShown) SetTrayIconShown(window, false);
  // The owner takes input again before the modal window goes, so that it
  // becomes the active window.
  if (record->modal) {
    if (HWND owner = Handle(record->owner)) EnableWindow(owner, TRUE);
    record->modal = false;
  }
  shell_.timers.Forget(window);
  Release(*record);
  windows_.erase(window);
}

void Win32Windows::Destroy(WindowId window) {
  WindowRecord* record = Get(window);
  if (!record) return;
  HWND hwnd = record->hwnd;
  if (record->modal) {
    if (HWND owner = Handle(record->owner)) EnableWindow(owner, TRUE);
    record->modal = false;
  }
  WindowId outer = destroyingThroughPort_;
  destroyingThroughPort_ = window;
  if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
  destroyingThroughPort_ = outer;
  // WM_DESTROY has dropped the record; a window that never had a handle
  // goes here.
  Forget(window);
}

bool Win32Windows::Exists(WindowId window) const {
  const WindowRecord* record = Get(window);
  return record && record->hwnd && IsWindow(record->hwnd);
}

void Win32Windows::Show(WindowId window) {
  HWND hwnd = Handle(window);
  if (!hwnd) return;
  ShowWindow(hwnd, SW_SHOW);
  if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
  UpdateWindow(hwnd);
}

void Win32Windows::Hide(WindowId window) {
  if (HWND hwnd = Handle(window)) ShowWindow(hwnd, SW_HIDE);
}

bool Win32Windows::Visible(WindowId window) const {
  HWND hwnd = Handle(window);
  return hwnd && IsWindowVisible(hwnd);
}

void Win32Windows::BringToFront(WindowId window) {
  HWND hwnd = Handle(window);
  if (hwnd && IsWindowVisible(hwnd)) SetForegroundWindow(hwnd);
}

Rect Win32Windows::OuterRect(WindowId window) const {
  RECT r{};
  if (HWND hwnd = Handle(window)) GetWindowRect(hwnd, &r);
  return {r.left, r.top, r.right, r.bottom};
}

Size Win32Windows::ClientSize(WindowId window) const {
  RECT r{};
  if (HWND hwnd = Handle(window)) GetClientRect(hwnd, &r);
  return {r.right - r.left, r.bottom - r.top};
}

void Win32Windows::SetOuterRect(WindowId window, Rect rect) {
  // SetWindowPos sends WM_WINDOWPOSCHANGED and with it WM_SIZE before it
  // returns: the core hears of the new size within this call.
  if (HWND hwnd = Handle(window)) {
    SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Win32Windows::SetUserSizing(WindowId window, UserSizing /*sizing*/, WidthRange /*widths*/) {
  HWND hwnd = Handle(window);
  if (!hwnd) return;
  auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
  if ((style & WS_THICKFRAME) != 0) return;
  RECT outer{};
  RECT client{};
  GetWindowRect(hwnd, &outer);
  GetClientRect(hwnd, &client);
  style |= WS_THICKFRAME;
  SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
  // The thicker frame grows outwards: the client area keeps its size.
  RECT wanted = client;
  AdjustWindowRectEx(&wanted, style, FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_EXSTYLE)));
  SetWindowPos(hwnd, nullptr, outer.left, outer.top, wanted.right - wanted.left,
               wanted.bottom - wanted.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

Size Win32Windows::ScreenSize() const {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void Win32Windows::SetBackground(WindowId window, Colour colour) {
  WindowRecord* record = Get(window);
  if (!record) return;
  record->background = colour;
  if (record->brush) DeleteObject(record->brush);
  record->brush = CreateSolidBrush(ToColorRef(colour));
  if (record->hwnd) InvalidateRect(record->hwnd, nullptr, TRUE);
}

Colour Win32Windows::Background(WindowId window) const {
  const WindowRecord* record = Get(window);
  return record ? record->background : 0;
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
  if (c->hwnd) EnableWindow(c->hwnd, enabled ? TRUE : FALSE);
}

bool Win32Windows::Enabled(WindowId window, std::string_view control) const {
  const ControlRecord* c = Control(window, control);
  if (!c) return false;
  return c->hwnd ? IsWindowEnabled(c->hwnd) != FALSE : c->enabled;
}

void Win32Windows::SetPlace(WindowId window, std::string_view control, Rect place) {
  ControlRecord* c = Control(window, control);
  if (!c) return;
  c->laidOut.x = place.left;
  c->laidOut.y = place.top;
  c->laidOut.width = place.Width();
  c->laidOut.height = place.Height();
  if (!c->hwnd) return;
  MoveWindow(c->hwnd, place.left, place.top, place.Width(), place.Height(), TRUE);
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
}

std::vector<std::string> Win32Windows::Items(WindowId window, std::string_view control) const {
  std::vector<std::string> items;
  HWND hwnd = ControlHandle(window, control);
  if (!hwnd) return items;
  auto count = static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    auto index = static_cast<WPARAM>(i);
    auto length = static_cast<int>(SendMessageW(hwnd, CB_GETLBTEXTLEN, index, 0));
    std::wstring wide(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
    auto got = static_cast<int>(
        SendMessageW(hwnd, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(wide.data())));
    wide.resize(static_cast<std::size_t>(std::max(0, got)));
    items.push_back(WideToUtf8(wide));
  }
  return items;
}

void Win32Windows::SetSelection(WindowId window, std::string_view control, int index) {
  if (HWND hwnd = ControlHandle(window, control))
    SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index < 0 ? -1 : index), 0);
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
  HWND tips = ToolTipsOf(*record);
  if (!tips) return;
  std::wstring wide = Utf8ToWide(text);
  TOOLINFOW tool{};
  // The size every version of the common controls accepts.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_CENTERTIP | TTF_SUBCLASS;
  tool.hwnd = record->hwnd;
  tool.uId = reinterpret_cast<UINT_PTR>(c->hwnd);
  tool.lpszText = wide.data();
  // A second tip for the same control replaces the first.
  SendMessageW(tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32Windows::ShowBalloon(WindowId window, Point screen, std::string_view text) {
  HWND owner = Handle(window);
  if (!owner) return;
  if (!balloon_ || !IsWindow(balloon_) || GetWindow(balloon_, GW_OWNER) != owner) {
    if (balloon_ && IsWindow(balloon_)) DestroyWindow(balloon_);
    balloon_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!balloon_) return;
    SendMessageW(balloon_, TTM_SETMAXTIPWIDTH, 0, 400);
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    tool.uId = 1;
    wchar_t empty[] = L"";
    tool.lpszText = empty;
    SendMessageW(balloon_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = owner;
  tool.uId = 1;
  // The previous tip goes; an empty text shows none.
  SendMessageW(balloon_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  if (text.empty()) return;
  balloonText_ = Utf8ToWide(text);
  tool.lpszText = balloonText_.data();
  SendMessageW(balloon_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(balloon_, TTM_TRACKPOSITION, 0,
               MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  SendMessageW(balloon_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void Win32Windows::SetTrayIconShown(WindowId window, bool shown) {
  WindowRecord* record = Get(window);
  if (!record || !record->hwnd || record->trayIconShown == shown) return;
  const ControlRecord* trayControl = nullptr;
  for (const ControlRecord& c : record->controls) {
    if (c.laidOut.kind == ControlKind::TrayIcon) trayControl = &c;
  }
  if (!trayControl) return;
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = record->hwnd;
  icon.uID = kTrayIconId;
  if (shown) {
    icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    icon.uCallbackMessage = kTrayMessage;
    icon.hIcon = ProgramIcon();
    CopyWide(icon.szTip, trayControl->text);
    record->trayIconShown = Shell_NotifyIconW(NIM_ADD, &icon) != FALSE;
  } else {
    Shell_NotifyIconW(NIM_DELETE, &icon);
    record->trayIconShown = false;
  }
}

bool Win32Windows::TrayIconShown(WindowId window) const {
  const WindowRecord* record = Get(window);
  return record && record->trayIconShown;
}

void Win32Windows::Minimize(WindowId window) {
  if (HWND hwnd = Handle(window)) ShowWindow(hwnd, SW_MINIMIZE);
}

bool Win32Windows::RegisterHotKey(WindowId window, int id, int modifiers, int virtualKey) {
  HWND hwnd = Handle(window);
  return hwnd && ::RegisterHotKey(hwnd, id, static_cast<UINT>(modifiers),
                                  static_cast<UINT>(virtualKey)) != FALSE;
}

WindowId Win32Windows::ForegroundWindow() const { return FromHandle(GetForegroundWindow()); }

std::string Win32Windows::FocusedControl(WindowId window) const {
  WindowId owner = kNoWindow;
  const ControlRecord* c = nullptr;
  if (FindControl(GetFocus(), owner, c) && owner == window) return std::string(c->laidOut.name);
  return {};
}

void Win32Windows::BeginWindowDrag(WindowId window) {
  HWND hwnd = Handle(window);
  if (!hwnd) return;
  // Only while the left button is held: a title-bar press with the button
  // up would start a move that waits for a release that never comes. The
  // physical button, so that the swapped buttons count as the user sees them.
  int left = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  if ((GetAsyncKeyState(left) & 0x8000) == 0) return;
  // Posted, not sent: the press is still being delivered (a hook may be
  // running); the title-bar drag starts once it has been.
  POINT at{};
  GetCursorPos(&at);
  PostMessageA(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
}

void Win32Windows::SendNonClientButtonDown(WindowId window, int hitTest) {
  if (HWND hwnd = Handle(window))
    SendMessageW(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hitTest), 0);
}

std::optional<Rect> Win32Windows::TaskBarRect() const {
  HWND bar = FindWindowA("Shell_TrayWnd", "");
  RECT r{};
  if (!bar || !GetWindowRect(bar, &r)) return std::nullopt;
  return Rect{r.left, r.top, r.right, r.bottom};
}

void Win32Windows::SetSnappingProcedure(WindowId window, bool installed) {
  WindowRecord* record = Get(window);
  if (!record) return;
  record->snappingProcedure = installed;
  UpdateProgramChain(window);
}

void Win32Windows::SetKeyFilterProcedure(WindowId window, bool installed) {
  WindowRecord* record = Get(window);
  if (!record) return;
  record->keyFilterProcedure = installed;
  UpdateProgramChain(window);
}

void Win32Windows::UpdateProgramChain(WindowId window) {
  WindowRecord* record = Get(window);
  if (!record) return;
  if (record->keyFilterProcedure || record->snappingProcedure) {
    InstallLayer(window, ProcedureLayer::ProgramChain,
                 [this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
                   return ProgramChainMessage(message, wParam, lParam, result);
                 });
  } else {
    RemoveLayer(window, ProcedureLayer::ProgramChain);
  }
}

bool Win32Windows::ProgramChainMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result) {
  Program* program = shell_.program();
  MainWindowMessage m = ToMainWindowMessage(message, wParam, lParam);
  if (!program || m.kind == MainWindowMessageKind::Other) return false;
  FilterVerdict verdict = OnMainWindowMessage(*program, m);
  if (verdict.consumed) {
    result = verdict.result;
    return true;
  }
  if (verdict.rect &&
      (m.kind == MainWindowMessageKind::Moving || m.kind == MainWindowMessageKind::Sizing)) {
    // Written back over the proposal before the window's own procedure
    // and the system see it.
    auto* r = reinterpret_cast<RECT*>(lParam);
    *r = {verdict.rect->left, verdict.rect->top, verdict.rect->right, verdict.rect->bottom};
  }
  return false;
}

void Win32Windows::InstallLayer(WindowId window, ProcedureLayer layer, LayerProcedure procedure) {
  WindowRecord* record = Get(window);
  if (!record || !record->hwnd) return;
  Layer& l = record->layers[LayerIndex(layer)];
  l.procedure = std::move(procedure);
  if (l.installed) return;
  l.previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(record->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ThunkOf(layer))));
  l.installed = true;
}

void Win32Windows::RemoveLayer(WindowId window, ProcedureLayer layer) {
  WindowRecord* record = Get(window);
  if (!record || !record->hwnd) return;
  Layer& l = record->layers[LayerIndex(layer)];
  if (!l.installed) return;
  l.procedure = nullptr;
  auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(record->hwnd, GWLP_WNDPROC));
  if (current == ThunkOf(layer)) {
    SetWindowLongPtrW(record->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(l.previous));
    l.installed = false;
  }
}

LRESULT Win32Windows::LayerMessage(ProcedureLayer layer, HWND hwnd, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
  WindowRecord* record = Get(FromHandle(hwnd));
  if (!record) return DefWindowProcW(hwnd, message, wParam, lParam);
  Layer& l = record->layers[LayerIndex(layer)];
  // Copied first: the record may be gone when the inner procedures return.
  WNDPROC previous = l.previous;
  LayerProcedure procedure = l.procedure;
  LRESULT result = 0;
  if (procedure && procedure(hwnd, message, wParam, lParam, result)) return result;
  return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

void Win32Windows::CommandMessage(WindowId window, HWND from, int code) {
  WindowId owner = kNoWindow;
  const ControlRecord* c = nullptr;
  Program* program = shell_.program();
  if (!program || !FindControl(from, owner, c) || owner != window) return;
  std::string_view name = c->laidOut.name;
  switch (c->laidOut.kind) {
    case ControlKind::ToggleButton:
      // A command button keeps no keyboard focus after its click, so that
      // the space bar (the sharp key) cannot press it again.
      if (code == BN_CLICKED && ::GetFocus() == from) ::SetFocus(Handle(window));
      [[fallthrough]];
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::PushButton:
      if (code == BN_CLICKED) OnControlEvent(*program, window, name, {ControlEventKind::Clicked});
      return;
    case ControlKind::Label:
      // A quick second click comes as a double click: a click all the same.
      if (code == STN_CLICKED || code == STN_DBLCLK) {
        OnControlEvent(*program, window, name, {ControlEventKind::Clicked});
      }
      return;
    case ControlKind::ComboBox:
      if (code == CBN_SELCHANGE) {
        auto index = static_cast<int>(SendMessageW(from, CB_GETCURSEL, 0, 0));
        OnControlEvent(*program, window, name,
                       {ControlEventKind::SelectionChanged, {}, index < 0 ? -1 : index});
      }
      return;
    default: return;
  }
}

void Win32Windows::ScrollMessage(WindowId window, HWND bar, WPARAM wParam) {
  WindowId owner = kNoWindow;
  const ControlRecord* c = nullptr;
  Program* program = shell_.program();
  if (!program || !FindControl(bar, owner, c) || owner != window) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(bar, SB_CTL, &info);
  // A bar without a page size moves a page by one, as by a line.
  int page = std::max(1, static_cast<int>(info.nPage));
  int highest = info.nMax - std::max(0, static_cast<int>(info.nPage) - 1);
  int position = info.nPos;
  switch (LOWORD(wParam)) {
    case SB_LINELEFT: position -= 1; break;
    case SB_LINERIGHT: position += 1; break;
    case SB_PAGELEFT: position -= page; break;
    case SB_PAGERIGHT: position += page; break;
    case SB_LEFT: position = info.nMin; break;
    case SB_RIGHT: position = highest; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The message carries 16 bits of the position; a wider range reads
      // the whole of it from the bar.
      position =
          info.nMin >= 0 && info.nMax <= 0xFFFF ? static_cast<int>(HIWORD(wParam)) : info.nTrackPos;
      break;
    default: return;  // SB_ENDSCROLL: the move has been reported
  }
  position = std::clamp(position, info.nMin, std::max(info.nMin, highest));
  SetScrollPos(bar, SB_CTL, position, TRUE);
  std::string_view name = c->laidOut.name;
  OnControlEvent(*program, window, name, {ControlEventKind::ScrollChanged, {}, position});
}

void Win32Windows::SizeMessage(WindowId window, WindowRecord& record) {
  RECT r{};
  GetClientRect(record.hwnd, &r);
  Size now{r.right, r.bottom};
  if (IsIconic(record.hwnd) || now == record.lastClient) return;
  record.lastClient = now;
  if (Program* program = shell_.program())
    OnWindowEvent(*program, window, WindowEventKind::SizeChanged);
}

LRESULT Win32Windows::WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  WindowId id = FromHandle(hwnd);
  WindowRecord* record = Get(id);
  Program* program = shell_.program();
  if (!record || !program) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      if (record->brush) {
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, record->brush);
        return 1;
      }
      break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      for (const ControlRecord& c : record->controls) {
        if (c.hwnd == reinterpret_cast<HWND>(lParam) && c.hasBackground) {
          SetBkColor(reinterpret_cast<HDC>(wParam), ToColorRef(c.background));
          return reinterpret_cast<LRESULT>(c.brush);
        }
      }
      break;
    case WM_COMMAND:
      if (lParam != 0) {
        CommandMessage(id, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
      }
      break;
    case WM_HSCROLL:
      if (lParam != 0) {
        ScrollMessage(id, reinterpret_cast<HWND>(lParam), wParam);
        return 0;
      }
      break;
    case WM_TIMER: {
      std::string name = shell_.timers.NameOf(id, wParam);
      if (!name.empty()) OnTimerTick(*program, id, name);
      return 0;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType != ODT_STATIC) break;
      DrawMonospaceLabel(*record, *item);
      return TRUE;
    }
    case WM_HOTKEY: OnHotKey(*program, static_cast<int>(wParam)); return 0;
    case WM_LBUTTONDOWN:
      // The client area itself, or a disabled label above it.
      OnWindowEvent(*program, id, WindowEventKind::BackgroundLeftDown);
      return 0;
    case kTrayMessage:
      if (lParam == WM_LBUTTONUP) {
        OnTrayIcon(*program, id, TrayIconEvent::LeftButtonUp);
      } else if (lParam != WM_MOUSEMOVE) {
        OnTrayIcon(*program, id, TrayIconEvent::Other);
      }
      return 0;
    case WM_CLOSE:
      // The core decides; the window stays until it is destroyed through
      // the port.
      OnWindowEvent(*program, id, WindowEventKind::CloseRequested);
      return 0;
    case WM_SHOWWINDOW:
      // A call of ShowWindow (lParam 0), not an owner minimised or restored.
      if (lParam == 0) {
        LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        OnWindowEvent(*program, id, wParam ? WindowEventKind::Shown : WindowEventKind::Hidden);
        return result;
      }
      break;
    case WM_SIZE: SizeMessage(id, *record); return 0;
    case WM_ACTIVATEAPP:
      // Every top-level window of the program hears it; a repeat changes
      // nothing.
      OnForegroundChanged(*program, wParam != FALSE);
      break;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
      // The session ends: the process goes without WM_DESTROY once this
      // returns, so the program ends here as when the system destroys it.
      if (wParam) OnWindowEvent(*program, id, WindowEventKind::Destroyed);
      return 0;
    case WM_DESTROY:
      if (id != destroyingThroughPort_) {
        // Destroyed by the window system (or with its owner): the core
        // drops what it held of it.
        OnWindowEvent(*program, id, WindowEventKind::Destroyed);
      }
      break;
    case WM_NCDESTROY: {
      LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      Forget(id);
      return result;
    }
    default:
      if (message == taskbarCreated && taskbarCreated != 0 && record->trayIconShown) {
        // The notification area was made anew: the icon goes back.
        record->trayIconShown = false;
        SetTrayIconShown(id, true);
      }
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Win32Windows::DrawMonospaceLabel(const WindowRecord& record, const DRAWITEMSTRUCT& item) {
  const ControlRecord* c = nullptr;
  for (const ControlRecord& control : record.controls) {
    if (control.hwnd == item.hwndItem) c = &control;
  }
  HBRUSH brush = c && c->hasBackground && c->brush ? c->brush : record.brush;
  FillRect(item.hDC, &item.rcItem, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  // The font's height apart, as the system's 9-point font has them on
  // Windows, whatever face stands in for it: two lines fit 24 pixels.
  constexpr int kLineStep = 12;
  HGDIOBJ old = SelectObject(item.hDC, MonospaceFont());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC,
               GetSysColor(IsWindowEnabled(item.hwndItem) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  int length = GetWindowTextLengthA(item.hwndItem);
  std::string text(static_cast<std::size_t>(std::max(0, length)) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      std::max(0, GetWindowTextA(item.hwndItem, text.data(), length + 1))));
  int y = item.rcItem.top;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find("\r\n", start);
    std::size_t stop = end == std::string::npos ? text.size() : end;
    TextOutA(item.hDC, item.rcItem.left, y, text.data() + start, static_cast<int>(stop - start));
    if (end == std::string::npos) break;
    start = end + 2;
    y += kLineStep;
  }
  SelectObject(item.hDC, old);
}

LRESULT Win32Windows::CanvasProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlEventKind kind = ControlEventKind::Clicked;
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
      if (bitmap) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BITMAP info;
        GetObjectW(bitmap, sizeof info, &info);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
      }
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN: kind = ControlEventKind::LeftDown; break;
    case WM_LBUTTONUP: kind = ControlEventKind::LeftUp; break;
    case WM_RBUTTONDOWN: kind = ControlEventKind::RightDown; break;
    case WM_RBUTTONUP: kind = ControlEventKind::RightUp; break;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  WindowId window = kNoWindow;
  const ControlRecord* c = nullptr;
  Program* program = shell_.program();
  if (program && FindControl(hwnd, window, c)) {
    std::string_view name = c->laidOut.name;
    OnControlEvent(*program, window, name, {kind, ClientPoint(lParam), 0});
  }
  return 0;
}

WindowRecord* Win32Windows::Get(WindowId window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

const WindowRecord* Win32Windows::Get(WindowId window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

WindowId Win32Windows::FromHandle(HWND hwnd) const {
  if (!hwnd) return kNoWindow;
  for (const auto& [id, record] : windows_) {
    if (record.hwnd == hwnd) return id;
  }
  return kNoWindow;
}

WindowId Win32Windows::FindByName(std::string_view name) const {
  for (const auto& [id, record] : windows_) {
    if (record.name == name) return id;
  }
  return kNoWindow;
}

bool Win32Windows::FindControl(HWND hwnd, WindowId& window, const ControlRecord*& control) const {
  if (!hwnd) return false;
  for (const auto& [id, record] : windows_) {
    for (const ControlRecord& c : record.controls) {
      if (c.hwnd == hwnd) {
        window = id;
        control = &c;
        return true;
      }
    }
  }
  return false;
}

HWND Win32Windows::Handle(WindowId window) const {
  const WindowRecord* record = Get(window);
  return record ? record->hwnd : nullptr;
}

// Timers

void Win32Timers::SetTimerPeriod(WindowId window, std::string_view timer, int periodMs) {
  Timer& t = timers_[{window, std::string(timer)}];
  if (t.id == 0) t.id = next_++;
  HWND hwnd = shell_.windows.Handle(window);
  if (periodMs > 0) {
    // Setting a running timer again starts its period anew.
    if (hwnd) ::SetTimer(hwnd, t.id, static_cast<UINT>(periodMs), nullptr);
  } else if (t.period > 0 && hwnd) {
    ::KillTimer(hwnd, t.id);
  }
  t.period = periodMs;
}

int Win32Timers::TimerPeriod(WindowId window, std::string_view timer) const {
  auto it = timers_.find({window, std::string(timer)});
  return it == timers_.end() ? 0 : it->second.period;
}

std::string Win32Timers::NameOf(WindowId window, UINT_PTR id) const {
  for (const auto& [key, t] : timers_) {
    if (key.first == window && t.id == id && t.period > 0) return key.second;
  }
  return {};
}

void Win32Timers::Forget(WindowId window) {
  std::erase_if(timers_, [window](const auto& entry) { return entry.first.first == window; });
}

}  // namespace oriwen::win32
