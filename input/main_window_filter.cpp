#include "input/main_window_filter.h"

#include "input/key_capture_view.h"
#include "input/virtual_keys.h"
#include "note_engine/note_engine.h"
#include "platform/window_port.h"

namespace oriwen {
namespace {

constexpr FilterVerdict kPassOn{};
constexpr FilterVerdict kConsumed{true, 1};

FilterVerdict OnNonClientButtonDown(WindowPort& w, WindowId window, bool steady, int hitTest) {
  switch (hitTest) {
    case kHitTop:
    case kHitBottom: return kConsumed;  // never sized vertically
    case kHitTopLeft:
    case kHitBottomLeft:
      // A corner sizes sideways only: start the drag at the side instead.
      if (steady) w.SendNonClientButtonDown(window, kHitLeft);
      return kConsumed;
    case kHitTopRight:
    case kHitBottomRight:
      if (steady) w.SendNonClientButtonDown(window, kHitRight);
      return kConsumed;
    case kHitLeft:
    case kHitRight: return steady ? kPassOn : kConsumed;
    default: return kPassOn;
  }
}

}  // namespace

void InstallMainWindowFilter(KeyCaptureView& capture) {
  capture.keys.mainWindowFilter = capture.hooks.InstallHook(HookKind::MainWindowFilter);
}

FilterVerdict MainWindowFilter(KeyCaptureView& p, WindowPort& w, WindowId window,
                               bool keyboardSteady, const MainWindowMessage& message) {
  using Kind = MainWindowMessageKind;
  switch (message.kind) {
    case Kind::KeyDown:
    case Kind::SysKeyDown:
      // The filter knows only Shift as a raise key, and codes as they come.
      if (message.wParam == vk::kShift) {
        p.keys.filterShiftDown = true;
      } else {
        NoteKeyDown(p.notes, message.wParam, p.keys.filterShiftDown ? 1 : 0);
      }
      return kPassOn;
    case Kind::KeyUp:
    case Kind::SysKeyUp:
      if (message.wParam == vk::kShift) {
        p.keys.filterShiftDown = false;
      } else {
        NoteKeyUp(p.notes, message.wParam);
      }
      return kPassOn;
    case Kind::NonClientDoubleClick: return kConsumed;  // the caption never maximises or restores
    case Kind::NonClientButtonDown:
      return OnNonClientButtonDown(w, window, keyboardSteady, message.wParam);
    case Kind::SysCommand:
      // Only the menu's own Size command; a border drag sends SC_SIZE + edge.
      return message.wParam == kSysCommandSize ? kConsumed : kPassOn;
    case Kind::Moving:
    case Kind::Sizing:
    case Kind::Destroy:
    case Kind::Other: break;
  }
  return kPassOn;
}

}  // namespace oriwen
