#pragma once
#include "input/main_window_filter.h"
#include "platform/geometry.h"

namespace oriwen {
struct Program;

// Window edge snapping: while the main window is moved by its caption or
// sized by a border, each of its edges that comes closer than `distance`
// pixels to the same edge of the work area is pulled onto it.

// Wraps the window's procedure with SnapWindowProc until the window is
// destroyed.
void InstallSnapping(Program& program, WindowId window, int distance);

// The snapping procedure: records what a caption or border press starts,
// and returns the adjusted rectangle of a moving or sizing message. It never
// consumes a message.
FilterVerdict SnapWindowProc(Program& program, const MainWindowMessage& message);

// The work area: the one the window system publishes where it does, else
// the primary screen less the task bar.
Rect ComputeSnapArea(const Program& program);

}  // namespace oriwen
