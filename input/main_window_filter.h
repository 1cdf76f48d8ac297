#pragma once
#include <optional>

#include "platform/geometry.h"

namespace oriwen {
struct KeyCaptureView;
class WindowPort;

// The messages of the main window that its procedure chain (the key-capture
// filter, then snapping) acts on; a shell maps the system's messages to
// these and passes the rest as Other.
enum class MainWindowMessageKind {
  KeyDown,               // WM_KEYDOWN
  SysKeyDown,            // WM_SYSKEYDOWN
  KeyUp,                 // WM_KEYUP
  SysKeyUp,              // WM_SYSKEYUP
  NonClientDoubleClick,  // WM_NCLBUTTONDBLCLK
  NonClientButtonDown,   // WM_NCLBUTTONDOWN, wParam the hit-test code
  SysCommand,            // WM_SYSCOMMAND, wParam the command
  Moving,                // WM_MOVING, rect the proposed window rectangle
  Sizing,                // WM_SIZING, wParam the edge (WMSZ_*), rect the proposed rectangle
  Destroy,               // WM_DESTROY
  Other,
};

struct MainWindowMessage {
  constexpr MainWindowMessage(MainWindowMessageKind k = MainWindowMessageKind::Other, int w = 0,
                              Rect r = {})
      : kind(k), wParam(w), rect(r) {}
  MainWindowMessageKind kind;
  int wParam;  // key messages: the virtual-key code as the window gets it
  Rect rect;   // Moving, Sizing: the proposed window rectangle, screen pixels
};

// Consumed: the procedure returns `result` and the chain below never sees
// the message. Otherwise the shell passes it to the previous procedure and
// returns that procedure's result. `rect`, when set, is written back over
// the proposed rectangle of a Moving or Sizing message before it is passed on.
struct FilterVerdict {
  constexpr FilterVerdict(bool c = false, int r = 0, std::optional<Rect> changed = std::nullopt)
      : consumed(c), result(r), rect(changed) {}
  bool consumed;
  int result;
  std::optional<Rect> rect;
};

// Hit-test codes of the window frame and the Size command of the system menu.
inline constexpr int kHitCaption = 2;
inline constexpr int kHitLeft = 10;
inline constexpr int kHitRight = 11;
inline constexpr int kHitTop = 12;
inline constexpr int kHitTopLeft = 13;
inline constexpr int kHitTopRight = 14;
inline constexpr int kHitBottom = 15;
inline constexpr int kHitBottomLeft = 16;
inline constexpr int kHitBottomRight = 17;
inline constexpr int kSysCommandSize = 0xF000;

// Wraps the main window's procedure chain with MainWindowFilter; it stays
// for the whole run.
void InstallMainWindowFilter(KeyCaptureView& capture);

// The main window's key-capture procedure. Key messages that reach the main
// window itself go to the note engine (the fallback when the thread hook is
// missing) and are always passed on. Frame messages: the window is sized
// only sideways and only while the on-screen keyboard is open and still
// (`keyboardSteady`, asked of a border press only).
FilterVerdict MainWindowFilter(KeyCaptureView& capture, WindowPort& windows, WindowId window,
                               bool keyboardSteady, const MainWindowMessage& message);

}  // namespace oriwen
