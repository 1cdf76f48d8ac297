#pragma once
// How the core answers the events of one kind of window: beside each
// window's layout stands a table of its handlers. A new control with a
// handler is one row here and nothing in any shell.
#include <span>
#include <string_view>

#include "app/events.h"
#include "platform/window_port.h"

namespace oriwen {
struct Program;

using ControlHandler = void (*)(Program& program, WindowId window, const ControlEvent& event);
using WindowHandler = void (*)(Program& program, WindowId window);

// One control event and what runs for it.
struct ControlRow {
  std::string_view control;
  ControlEventKind event;
  ControlHandler run;
};

// One timer of the window and its tick handler.
struct TimerRow {
  std::string_view timer;
  WindowHandler tick;
};

// The window's own events; a missing handler does nothing (a close request
// without one destroys the window).
struct WindowHandlers {
  WindowHandler closeRequested = nullptr;
  WindowHandler shown = nullptr;
  WindowHandler hidden = nullptr;
  WindowHandler sizeChanged = nullptr;
  WindowHandler destroyed = nullptr;
  WindowHandler backgroundLeftDown = nullptr;
};

struct WindowTable {
  const WindowLayout& layout;
  std::span<const ControlRow> controls;
  std::span<const TimerRow> timers;
  WindowHandlers window;
};

// Adapts a handler that takes only the program to a table row.
template <void (*Handler)(Program&)>
void Run(Program& program, WindowId /*window*/, const ControlEvent& /*event*/) {
  Handler(program);
}
template <void (*Handler)(Program&)>
void Tick(Program& program, WindowId /*window*/) {
  Handler(program);
}
// Adapts a handler of a point of the control (mouse presses).
template <void (*Handler)(Program&, int, int)>
void AtPoint(Program& program, WindowId /*window*/, const ControlEvent& event) {
  Handler(program, event.at.x, event.at.y);
}

// A press on a window's bare background (or a still text on it) moves the
// window, as a press on its caption would: the background handler of every
// window that can be dragged that way.
void DragByBackground(Program& program, WindowId window);

// Creates a window from its table and keeps the table for its events.
WindowId OpenWindow(Program& program, const WindowTable& table, WindowId owner, bool modal);
// Destroys a window the program opened; its table goes with it.
void CloseWindow(Program& program, WindowId window);
// The table of an open window, or none.
const WindowTable* TableOf(const Program& program, WindowId window);

}  // namespace oriwen
