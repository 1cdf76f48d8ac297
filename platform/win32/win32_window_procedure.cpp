// The window procedure of every program window and canvas: each message
// turned into one call of the core's event API, and the owner-drawn labels.
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_window_parts.h"
// After windows.h, which the shell's header brings.
#include <commctrl.h>

#include <algorithm>

#include "app/events.h"

namespace oriwen::win32 {

namespace {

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

}  // namespace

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
        // The closed box shows the new item in the face it fits.
        FitComboBoxFace(from);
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
      // The client area itself, or a label above it that lets presses through.
      OnWindowEvent(*program, id, WindowEventKind::BackgroundLeftDown);
      return 0;
    case kTrayMessage:
      if (lParam == WM_LBUTTONUP) {
        OnTrayIcon(*program, id, TrayIconEvent::LeftButtonUp);
      } else if (lParam != WM_MOUSEMOVE) {
        OnTrayIcon(*program, id, TrayIconEvent::Other);
        // A right click opens the studio menu beside the icon.
        if (lParam == WM_RBUTTONUP && Get(id)) studioMenu_.ShowPopup(hwnd, *program);
      }
      return 0;
    case WM_INITMENUPOPUP:
      // The window menu opens: its studio rows as they stand now.
      if (record->main && HIWORD(lParam)) studioMenu_.FillWindowMenu(hwnd, *program);
      break;
    case WM_SYSCOMMAND:
      if (record->main && studioMenu_.SystemCommand(*program, wParam)) return 0;
      break;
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
  // Wide, as every text of the program: the Chinese key names read right
  // whatever the system's code page. The fixed face gives a Chinese
  // character two cells and a Latin one one, as the lines are laid out.
  int length = GetWindowTextLengthW(item.hwndItem);
  std::wstring text(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      std::max(0, GetWindowTextW(item.hwndItem, text.data(), length + 1))));
  int y = item.rcItem.top;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(L"\r\n", start);
    std::size_t stop = end == std::wstring::npos ? text.size() : end;
    TextOutW(item.hDC, item.rcItem.left, y, text.data() + start, static_cast<int>(stop - start));
    if (end == std::wstring::npos) break;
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

}  // namespace oriwen::win32
