#pragma once
// Every window of the program in each of its looks, for the shells' tests
// that check what a player sees: the main window with the piano closed and
// open, the settings window, and the wizard's five pages (the last in both
// of its outcomes).
#include <functional>
#include <string_view>

#include "platform/window_port.h"

namespace oriwen {
struct Program;

namespace window_tour {

// Called with each window as it is shown and a name for that look.
using Visit = std::function<void(WindowId window, std::string_view look)>;
// Lets the window system catch up (lay out, paint) for about ms milliseconds.
using Pump = std::function<void(int ms)>;

// Starts the program (its ports must open MIDI device 0) and shows every
// look in turn; false when the program did not start.
bool TourWindows(Program& program, const Pump& pump, const Visit& visit);

}  // namespace window_tour
}  // namespace oriwen
