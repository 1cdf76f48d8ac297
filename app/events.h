#pragma once
// The program's one way in. A shell turns each event of its window system
// into one call below and applies what it returns; it holds no rule of the
// program and reads none of its state. Every call runs on the user-interface
// thread, one at a time.
#include <string_view>
#include <vector>

#include "app/studio_commands.h"
#include "input/key_event.h"
#include "input/main_window_filter.h"
#include "input/mouse_event.h"
#include "platform/geometry.h"
#include "platform/hook_port.h"

namespace oriwen {
struct Program;

// --- controls ---
enum class ControlEventKind {
  Clicked,           // a button, check box, radio button or clickable label (whose left
                     // press, LeftDown, the core takes as its click as well)
  SelectionChanged,  // a combo box's selection, by the user
  ScrollChanged,     // a scroll bar's position, by the user (value: the new position)
  LeftDown,          // mouse buttons on the control, at client coordinates of the control
  LeftUp,
  RightDown,
  RightUp,
};

struct ControlEvent {
  ControlEventKind kind = ControlEventKind::Clicked;
  Point at{};     // mouse events: relative to the control's top-left corner
  int value = 0;  // ScrollChanged: the position; SelectionChanged: the index
};

// A control of one of the program's windows, named as its layout names it.
// A toggle button or check box has already changed its state when a click
// arrives; a scroll bar already shows its new position.
void OnControlEvent(Program& program, WindowId window, std::string_view control,
                    const ControlEvent& event);

// --- timers ---
// A tick of a named timer of a window.
void OnTimerTick(Program& program, WindowId window, std::string_view timer);

// --- windows ---
enum class WindowEventKind {
  CloseRequested,  // the title bar's close button, Alt+F4, the window menu
  Shown,
  Hidden,
  SizeChanged,  // the size actually reached, by the user or by the program
  Destroyed,    // the window system destroyed it (not through the port)
  // The left button pressed on the window's own background: a bare point of
  // its client area or a disabled label, which takes no mouse input.
  BackgroundLeftDown,
};
void OnWindowEvent(Program& program, WindowId window, WindowEventKind kind);

// --- hooks ---
// The thread keyboard hook, the background hook and the wizard's hook.
HookVerdict OnKeyboardHook(Program& program, HookKind hook, const KeyEvent& event);

HookVerdict OnMouseHook(Program& program, const MouseHookEvent& event);

// A message of the main window's procedure chain: its key-capture filter
// first, then snapping. The shell applies the verdict: a consumed message
// goes no further; a rectangle returned replaces the proposed one of a
// moving or sizing message.
FilterVerdict OnMainWindowMessage(Program& program, const MainWindowMessage& message);

// --- the desktop ---
// The global hot key with its identifier.
void OnHotKey(Program& program, int id);
enum class TrayIconEvent { LeftButtonUp, Other };
void OnTrayIcon(Program& program, WindowId window, TrayIconEvent event);
// Whether a window of the program is in front (has the keyboard), each time
// that changes: another program activated, or one of ours again.
void OnForegroundChanged(Program& program, bool programInFront);
// Background mode could not keep a key from other programs in some
// combination with the modifier keys: another program had claimed it (an
// X11 key grab refused). Reported once the event that caused it is done;
// each warning is told once a run, as a notice beside the main window.
void OnKeyNotKept(Program& program, int virtualKey);
// The window system has gone (the X server ended) and the process ends now,
// with no window left to close: the settings are saved as at a close. No
// box can be shown; a failed save is told only where the store tells it
// itself. Nothing happens before the main window exists or after it closed.
void OnWindowSystemLost(Program& program);

// --- the studio: MIDI out and recording (app/studio_commands.h) ---
// The rows of the menu the tray icon and the main window offer, as they
// stand now, and the command of the row the player chose.
std::vector<StudioMenuRow> StudioMenuNow(Program& program);
void OnStudioCommand(Program& program, StudioCommand command, int argument);
// The whole run recorded into FILE, written when the program closes.
void OnRecordWholeRun(Program& program, std::string_view file);

// --- what a shell asks ---
// The keys the program keeps from other programs while background mode is
// on, now (virtual-key codes); a shell that must claim keys ahead (X11 key
// grabs) asks again whenever background mode or the options change.
std::vector<int> KeysKeptFromOtherPrograms(const Program& program);

}  // namespace oriwen
