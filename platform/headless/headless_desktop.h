#pragma once
#include <set>
#include <string>
#include <vector>

#include "app/events.h"
#include "input/main_window_filter.h"
#include "platform/headless/headless_hooks.h"
#include "platform/headless/headless_windows.h"

namespace oriwen {
struct Program;
}

namespace oriwen::headless {

// A key message a window received: which window, the message, the code.
struct ReceivedKey {
  WindowId window = kNoWindow;
  std::string control;  // empty: the window itself had the focus
  MainWindowMessageKind message = MainWindowMessageKind::KeyDown;
  int virtualKey = 0;
  friend bool operator==(const ReceivedKey&, const ReceivedKey&) = default;
};

// How one keystroke went through the window system.
struct KeyDelivery {
  bool repeat = false;        // a press of a key already held
  bool lowLevelSeen = false;  // the background hook was called
  bool lowLevelSwallowed = false;
  bool threadSeen = false;  // the thread keyboard hook was called
  bool threadSwallowed = false;
  WindowId reached = kNoWindow;  // the window that received the message, if any
};

// How one mouse button message went.
struct MouseDelivery {
  bool hookSeen = false;  // the thread mouse hook was called
  bool hookSwallowed = false;
  bool reachedControl = false;  // the control's own event ran
};

// The desktop's keyboard and window messages, delivered as the window system
// does: the low-level hooks hear every keystroke of the desktop first; a key
// bound for a window of the program then goes through the thread keyboard
// hook; a key that neither swallowed reaches the window in front, or the
// control of it that has the focus (the main window itself through its
// key-capture procedure). A swallowed key reaches no
// window. Keys are given by their left/right codes (160..165 for Shift, Ctrl
// and Alt; 16, 17 and 18 count as the left keys); windows get the generic
// codes.
class HeadlessDesktop {
 public:
  HeadlessDesktop(HeadlessWindows& windows, HeadlessHooks& hooks, EffectSink& sink)
      : windows_(windows), hooks_(hooks), sink_(sink) {}
  // The program whose hook procedures the desktop calls (the shell's one
  // pointer); none until attached.
  void Attach(Program& program) { program_ = &program; }

  // A key pressed (or auto-repeated, when it is held already) or released
  // with the window in front receiving it.
  KeyDelivery Press(int virtualKey, bool extended = false);
  KeyDelivery Release(int virtualKey, bool extended = false);
  // A mouse button on a control at client coordinates of the control, as
  // the window system delivers it: to the control holding the capture if
  // any, through the thread mouse hook, then to the control itself.
  MouseDelivery Mouse(WindowId window, std::string_view control, ControlEventKind kind, Point at);
  // A user's click on a control: a check box or toggle button changes its
  // state and a radio button is chosen before the click is reported.
  void Click(WindowId window, std::string_view control);
  // The user chooses an item of a combo box, or moves a scroll bar.
  void Choose(WindowId window, std::string_view control, int index);
  void Scroll(WindowId window, std::string_view control, int position);
  // The title bar's close button.
  void RequestClose(WindowId window);
  // A timer's tick, handed to the program.
  void TimerTick(WindowId window, const std::string& timer);
  // A window's own event, handed to the program.
  void WindowEvent(WindowId window, WindowEventKind kind);
  // The program gained or lost the front, handed to the program.
  void ForegroundChanged(bool programInFront);
  // A frame message to the main window, through its procedure chain. A
  // moving or sizing rectangle that reaches the system's own handling
  // becomes the window's place, as the program left it.
  FilterVerdict SendToMainWindow(const MainWindowMessage& message);
  // A frame message to any window: the main window's goes through its
  // procedure chain, another window's to the system's own handling.
  void SendFrameMessage(WindowId window, const MainWindowMessage& message);
  // The main window's procedures (its key-capture filter) go with it; its
  // procedure chain hears of its destruction first.
  void OnWindowDestroyed(WindowId window);

  std::vector<ReceivedKey> received;  // every key message any window received
  std::vector<ReceivedKey> ReceivedBy(WindowId window) const;
  // "main", "settings", "wizard", "other", "none" or the window's name.
  std::string WindowName(WindowId window) const;

 private:
  KeyDelivery Deliver(int virtualKey, bool extended, bool up);

  HeadlessWindows& windows_;
  HeadlessHooks& hooks_;
  EffectSink& sink_;
  Program* program_ = nullptr;
  std::set<int> held_;  // left/right codes of the keys held down
};

}  // namespace oriwen::headless
