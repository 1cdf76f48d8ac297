// The program's windows from layout tables: creating and destroying them,
// their place and size, background, notification-area icon, balloon tips
// and hot key, and finding a window or control from its handle.
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_window_parts.h"
// After windows.h, which the shell's header brings.
#include <commctrl.h>
#include <shellapi.h>

namespace oriwen::win32 {

namespace {

constexpr WORD kIconResource = 1;

}  // namespace

HICON ProgramIcon() {
  return LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource));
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
  record.main = (layout.flags & kWindowMain) != 0;
  record.modal = modal && Handle(owner) != nullptr;
  record.background = GetSysColor(COLOR_BTNFACE);
  record.brush = CreateSolidBrush(ToColorRef(record.background));
  std::wstring title = Utf8ToWide(layout.title);
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  // The start-up gives the main window its sizing border (SetUserSizing)
  // before it is shown; made with it, the window need not be framed anew.
  if (record.main) style |= WS_THICKFRAME;
  record.hwnd = CreateWindowExW(0, kWindowClass, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                layout.width, layout.height, Handle(owner), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (record.main && record.hwnd) shell_.MainWindowMade();
  // The records stay where they are: controls are looked up by name.
  record.controls.reserve(layout.controls.size());
  for (const ControlSpec& laidOut : layout.controls) CreateControl(record, laidOut);
  RECT client{};
  if (record.hwnd) GetClientRect(record.hwnd, &client);
  record.lastClient = {client.right, client.bottom};
  if (record.modal) EnableWindow(Handle(owner), FALSE);
  // The window menu gets the studio rows as it opens (WM_INITMENUPOPUP):
  // they ask the MIDI devices, which the window need not wait for.
  return id;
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
  WindowRecord* record = Get(window);
  HWND hwnd = record ? record->hwnd : nullptr;
  if (!hwnd) return;
  ShowWindow(hwnd, SW_SHOW);
  if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
  UpdateWindow(hwnd);
  // The window shown may have been destroyed by what showing it ran.
  if ((record = Get(window)) && !record->pendingTips.empty()) AttachPendingToolTips(*record);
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

bool Win32Windows::ShowTrayNotice(WindowId window, std::string_view title, std::string_view text,
                                  bool warning) {
  WindowRecord* record = Get(window);
  if (!record || !record->hwnd || !record->trayIconShown) return false;
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = record->hwnd;
  icon.uID = kTrayIconId;
  icon.uFlags = NIF_INFO;
  icon.dwInfoFlags = warning ? NIIF_WARNING : NIIF_INFO;
  CopyWide(icon.szInfoTitle, title);
  CopyWide(icon.szInfo, text);
  return Shell_NotifyIconW(NIM_MODIFY, &icon) != FALSE;
}

bool Win32Windows::TrayIconShown(WindowId window) const {
  const WindowRecord* record = Get(window);
  return record && record->trayIconShown;
}

void Win32Windows::Minimize(WindowId window) {
  if (HWND hwnd = Handle(window)) ShowWindow(hwnd, SW_MINIMIZE);
}

bool Win32Windows::Minimized(WindowId window) const {
  HWND hwnd = Handle(window);
  return hwnd && IsIconic(hwnd);
}

bool Win32Windows::RegisterHotKey(WindowId window, int id, int modifiers, int virtualKey) {
  HWND hwnd = Handle(window);
  return hwnd && ::RegisterHotKey(hwnd, id, static_cast<UINT>(modifiers),
                                  static_cast<UINT>(virtualKey)) != FALSE;
}

WindowId Win32Windows::ForegroundWindow() const { return FromHandle(GetForegroundWindow()); }

std::optional<Rect> Win32Windows::TaskBarRect() const {
  HWND bar = FindWindowA("Shell_TrayWnd", "");
  RECT r{};
  if (!bar || !GetWindowRect(bar, &r)) return std::nullopt;
  return Rect{r.left, r.top, r.right, r.bottom};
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

WindowId Win32Windows::MainWindow() const {
  for (const auto& [id, record] : windows_) {
    if (record.main) return id;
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

}  // namespace oriwen::win32
