// The hooks' events and the main window's messages, translated into calls of
// the core's event API. All of it runs on the user-interface thread.
#include "app/events.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_event_translation.h"
#include "platform/win32/win32_shell.h"

namespace oriwen::win32 {
namespace {

// The thread hook's lParam: bit 24 the extended key, bit 31 set on release.
constexpr LPARAM kExtendedBit = 0x1000000;
constexpr LPARAM kTransitionBit = static_cast<LPARAM>(0x80000000u);

MouseMessage ToMouseMessage(WPARAM message) {
  switch (message) {
    case WM_LBUTTONDOWN: return MouseMessage::LeftDown;
    case WM_LBUTTONUP: return MouseMessage::LeftUp;
    default: return MouseMessage::Other;
  }
}

}  // namespace

KeyEvent ThreadKeyEvent(WPARAM wParam, LPARAM lParam) {
  return {static_cast<int>(wParam), (lParam & kExtendedBit) != 0, (lParam & kTransitionBit) != 0};
}

KeyEvent LowLevelKeyEvent(LPARAM lParam) {
  const auto* record = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  return {static_cast<int>(record->vkCode), (record->flags & LLKHF_EXTENDED) != 0,
          (record->flags & LLKHF_UP) != 0};
}

MainWindowMessage ToMainWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  using Kind = MainWindowMessageKind;
  Kind kind = Kind::Other;
  switch (message) {
    case WM_MOVING:
    case WM_SIZING: {
      // lParam points to the proposed window rectangle, in screen pixels.
      const auto* r = reinterpret_cast<const RECT*>(lParam);
      return {message == WM_MOVING ? Kind::Moving : Kind::Sizing, static_cast<int>(wParam),
              Rect{r->left, r->top, r->right, r->bottom}};
    }
    case WM_DESTROY: kind = Kind::Destroy; break;
    case WM_KEYDOWN: kind = Kind::KeyDown; break;
    case WM_SYSKEYDOWN: kind = Kind::SysKeyDown; break;
    case WM_KEYUP: kind = Kind::KeyUp; break;
    case WM_SYSKEYUP: kind = Kind::SysKeyUp; break;
    case WM_NCLBUTTONDBLCLK: kind = Kind::NonClientDoubleClick; break;
    case WM_NCLBUTTONDOWN: kind = Kind::NonClientButtonDown; break;
    case WM_SYSCOMMAND: kind = Kind::SysCommand; break;
    default: break;
  }
  return {kind, static_cast<int>(wParam)};
}

LRESULT Win32Hooks::Deliver(HookKind kind, int code, WPARAM wParam, LPARAM lParam) {
  Program* program = shell_.program();
  // HC_ACTION only: a message merely peeked at (HC_NOREMOVE) comes again
  // when it is taken from the queue.
  if (code == HC_ACTION && program) {
    HookVerdict verdict = HookVerdict::Pass;
    switch (kind) {
      case HookKind::ThreadKeyboard:
        verdict = OnKeyboardHook(*program, kind, ThreadKeyEvent(wParam, lParam));
        break;
      case HookKind::LowLevelKeyboard:
      case HookKind::WizardLowLevelKeyboard:
        verdict = OnKeyboardHook(*program, kind, LowLevelKeyEvent(lParam));
        break;
      case HookKind::ThreadMouse: {
        const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        MouseHookEvent event;
        event.message = ToMouseMessage(wParam);
        event.screen = {mouse->pt.x, mouse->pt.y};
        const ControlRecord* control = nullptr;
        if (shell_.windows.FindControl(mouse->hwnd, event.window, control)) {
          event.control = control->laidOut.name;
        } else {
          event.window = shell_.windows.FromHandle(mouse->hwnd);
        }
        verdict = OnMouseHook(*program, event);
        break;
      }
      case HookKind::MainWindowFilter: break;
    }
    if (verdict == HookVerdict::Swallow) return 1;
  }
  return CallNextHookEx(HandleOf(kind), code, wParam, lParam);
}

}  // namespace oriwen::win32
