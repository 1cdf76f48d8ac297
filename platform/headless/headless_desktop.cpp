#include "platform/headless/headless_desktop.h"

#include <string>

#include "app/events.h"
#include "app/program.h"
#include "input/virtual_keys.h"
#include "platform/headless/effect_text.h"

namespace oriwen::headless {
namespace {

const char* VerdictText(bool seen, bool swallowed) {
  return !seen ? "-" : swallowed ? "swallow" : "pass";
}

}  // namespace

std::string MessageName(MainWindowMessageKind kind) {
  switch (kind) {
    case MainWindowMessageKind::KeyDown: return "keydown";
    case MainWindowMessageKind::SysKeyDown: return "syskeydown";
    case MainWindowMessageKind::KeyUp: return "keyup";
    case MainWindowMessageKind::SysKeyUp: return "syskeyup";
    case MainWindowMessageKind::NonClientDoubleClick: return "nc-double-click";
    case MainWindowMessageKind::NonClientButtonDown: return "nc-button-down";
    case MainWindowMessageKind::SysCommand: return "syscommand";
    case MainWindowMessageKind::Moving: return "moving";
    case MainWindowMessageKind::Sizing: return "sizing";
    case MainWindowMessageKind::Destroy: return "destroy";
    case MainWindowMessageKind::Other: return "other";
  }
  return "?";
}

std::string RectEdgesText(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

std::string HeadlessDesktop::WindowName(WindowId window) const {
  if (window == kOtherProgramWindow) return "other";
  if (window == kNoWindow || !windows_.Exists(window)) return "none";
  if (program_) {
    if (window == program_->mainWindow) return "main";
    if (window == program_->settingsWindow.window) return "settings";
    if (window == program_->wizard.window) return "wizard";
  }
  return windows_.Get(window)->name;
}

KeyDelivery HeadlessDesktop::Press(int virtualKey, bool extended) {
  return Deliver(virtualKey, extended, false);
}

KeyDelivery HeadlessDesktop::Release(int virtualKey, bool extended) {
  return Deliver(virtualKey, extended, true);
}

KeyDelivery HeadlessDesktop::Deliver(int virtualKey, bool extended, bool up) {
  KeyDelivery d;
  int specific = vk::LeftOf(virtualKey);
  int generic = vk::Generic(specific);
  bool altHeld = held_.count(vk::kLeftAlt) || held_.count(vk::kRightAlt);
  d.repeat = !up && held_.count(specific);
  if (up) {
    held_.erase(specific);
  } else {
    held_.insert(specific);
  }
  // Alt and every key typed while it is held (and F10) come as system keys.
  bool sys = altHeld || generic == 18 || generic == vk::kF10;
  using Kind = MainWindowMessageKind;
  Kind kind = up ? (sys ? Kind::SysKeyUp : Kind::KeyUp) : (sys ? Kind::SysKeyDown : Kind::KeyDown);

  auto report = [&]() {
    std::string line =
        "keystroke " + std::to_string(virtualKey) + " " +
        (up         ? "release"
         : d.repeat ? "repeat"
                    : "press") +
        (extended ? " extended" : "") +
        " low-level=" + VerdictText(d.lowLevelSeen, d.lowLevelSwallowed) +
        " thread=" + VerdictText(d.threadSeen, d.threadSwallowed) +
        " reached=" + WindowName(d.reached) +
        (d.reached != kNoWindow && !windows_.focusedControl.empty() ? ":" + windows_.focusedControl
                                                                    : "");
    sink_(line);
    return d;
  };

  // The low-level hooks hear every key of the desktop first, the one
  // installed last first; the wizard's never swallows.
  if (program_ && hooks_.Installed(HookKind::WizardLowLevelKeyboard)) {
    OnKeyboardHook(*program_, HookKind::WizardLowLevelKeyboard, {specific, extended, up});
  }
  if (program_ && hooks_.Installed(HookKind::LowLevelKeyboard)) {
    d.lowLevelSeen = true;
    d.lowLevelSwallowed = OnKeyboardHook(*program_, HookKind::LowLevelKeyboard,
                                         {specific, extended, up}) == HookVerdict::Swallow;
    if (d.lowLevelSwallowed) return report();
  }
  WindowId front = windows_.foreground;
  if (front == kOtherProgramWindow) {
    // Another program's thread: the program's thread hook never hears it.
    received.push_back({front, "", kind, generic});
    d.reached = front;
    return report();
  }
  if (!windows_.Exists(front)) return report();
  if (program_ && hooks_.Installed(HookKind::ThreadKeyboard)) {
    d.threadSeen = true;
    d.threadSwallowed = OnKeyboardHook(*program_, HookKind::ThreadKeyboard,
                                       {generic, extended, up}) == HookVerdict::Swallow;
    if (d.threadSwallowed) return report();
  }
  const std::string& control = windows_.focusedControl;
  if (program_ && front == program_->mainWindow && control.empty()) {
    OnMainWindowMessage(*program_, {kind, generic});  // never consumes a key
  }
  received.push_back({front, control, kind, generic});
  d.reached = front;
  return report();
}

FilterVerdict HeadlessDesktop::SendToMainWindow(const MainWindowMessage& message) {
  if (!program_) return {};
  FilterVerdict v = OnMainWindowMessage(*program_, message);
  if (v.consumed) return v;
  // The rest of the chain: the system's own handling (for a border, the
  // sizing drag starts; a moving or sizing rectangle becomes the window's).
  bool placing = message.kind == MainWindowMessageKind::Moving ||
                 message.kind == MainWindowMessageKind::Sizing;
  Rect place = v.rect.value_or(message.rect);
  sink_("frame-default window=" + std::to_string(program_->mainWindow) + " " +
        MessageName(message.kind) + " wparam=" + std::to_string(message.wParam) +
        (placing ? " rect=" + RectEdgesText(place) : ""));
  if (placing) windows_.SetOuterRect(program_->mainWindow, place);
  return v;
}

void HeadlessDesktop::SendFrameMessage(WindowId window, const MainWindowMessage& message) {
  if (program_ && window == program_->mainWindow) {
    SendToMainWindow(message);
    return;
  }
  sink_("frame-default window=" + std::to_string(window) + " " + MessageName(message.kind) +
        " wparam=" + std::to_string(message.wParam));
}

void HeadlessDesktop::Click(WindowId window, std::string_view control) {
  ControlRecord* c = windows_.Control(window, control);
  if (!c || !program_) return;
  c->checked = c->CheckedAfterClick();
  if (c->layout.kind == ControlKind::PushButton && windows_.foreground == window) {
    windows_.focusedControl = std::string(control);
  }
  OnControlEvent(*program_, window, control, {ControlEventKind::Clicked, {}, 0});
}

void HeadlessDesktop::Choose(WindowId window, std::string_view control, int index) {
  windows_.SetSelection(window, control, index);
  if (program_) {
    OnControlEvent(*program_, window, control,
                   {ControlEventKind::SelectionChanged, {}, windows_.Selection(window, control)});
  }
}

void HeadlessDesktop::Scroll(WindowId window, std::string_view control, int position) {
  windows_.SetScrollPosition(window, control, position);
  if (program_) {
    OnControlEvent(*program_, window, control,
                   {ControlEventKind::ScrollChanged, {}, windows_.ScrollPosition(window, control)});
  }
}

void HeadlessDesktop::TimerTick(WindowId window, const std::string& timer) {
  if (program_) OnTimerTick(*program_, window, timer);
}

void HeadlessDesktop::WindowEvent(WindowId window, WindowEventKind kind) {
  if (program_) OnWindowEvent(*program_, window, kind);
}

void HeadlessDesktop::ForegroundChanged(bool programInFront) {
  sink_(programInFront ? "program-in-front 1" : "program-in-front 0");
  if (program_) OnForegroundChanged(*program_, programInFront);
}

void HeadlessDesktop::RequestClose(WindowId window) {
  if (program_ && windows_.Exists(window)) {
    OnWindowEvent(*program_, window, WindowEventKind::CloseRequested);
  }
}

MouseDelivery HeadlessDesktop::Mouse(WindowId window, std::string_view control,
                                     ControlEventKind kind, Point at) {
  MouseDelivery d;
  // While a control holds the capture, the buttons' messages go to it.
  if (windows_.captureWindow != kNoWindow) {
    Rect from = windows_.ScreenRect(window, control);
    window = windows_.captureWindow;
    control = windows_.captureControl;
    Rect to = windows_.ScreenRect(window, control);
    at = {at.x + from.left - to.left, at.y + from.top - to.top};
  }
  Rect r = windows_.ScreenRect(window, control);
  windows_.cursor = {r.left + at.x, r.top + at.y};
  const WindowRecord* w = windows_.Get(window);
  if (!program_ || !w || !w->enabled) return d;
  // A disabled control takes no mouse input: the press goes to its window.
  if (const ControlRecord* c = windows_.Control(window, control); c && !c->enabled) {
    at = {at.x + c->place.left, at.y + c->place.top};
    control = "";
  }
  // Pressing an edit box or a push button gives it the keyboard focus.
  if (const ControlRecord* c = control.empty() ? nullptr : windows_.Control(window, control);
      c && kind == ControlEventKind::LeftDown && windows_.foreground == window &&
      (c->layout.kind == ControlKind::Edit || c->layout.kind == ControlKind::PushButton)) {
    windows_.focusedControl = std::string(control);
  }
  if (hooks_.Installed(HookKind::ThreadMouse)) {
    MouseMessage message = kind == ControlEventKind::LeftDown ? MouseMessage::LeftDown
                           : kind == ControlEventKind::LeftUp ? MouseMessage::LeftUp
                                                              : MouseMessage::Other;
    d.hookSeen = true;
    d.hookSwallowed =
        OnMouseHook(*program_, {message, window, control, windows_.cursor}) == HookVerdict::Swallow;
    if (d.hookSwallowed) return d;
  }
  if (control.empty()) {
    // A press on a bare point of the window (or a disabled control).
    if (kind == ControlEventKind::LeftDown) {
      OnWindowEvent(*program_, window, WindowEventKind::BackgroundLeftDown);
    }
    return d;
  }
  d.reachedControl = true;
  OnControlEvent(*program_, window, control, {kind, at, 0});
  return d;
}

void HeadlessDesktop::OnWindowDestroyed(WindowId window) {
  const WindowRecord* record = windows_.Get(window);
  if (!record || record->name != "MainWindow") return;
  if (program_) OnMainWindowMessage(*program_, {MainWindowMessageKind::Destroy, 0, {}});
  hooks_.Forget(HookKind::MainWindowFilter);
}

std::vector<ReceivedKey> HeadlessDesktop::ReceivedBy(WindowId window) const {
  std::vector<ReceivedKey> keys;
  for (const ReceivedKey& k : received) {
    if (k.window == window) keys.push_back(k);
  }
  return keys;
}

}  // namespace oriwen::headless
