#pragma once
#include "platform/window_port.h"

namespace oriwen {

// The client widths the main window may have: never narrower than the
// closed window, never wider than the work area holds with the frame.
WidthRange ClientWidthRange(const WindowPort& windows, WindowId window);

// A frame drag's proposed rectangle with its client width kept within
// ClientWidthRange; the edge being dragged (WMSZ_* code) gives way.
Rect KeepSizingWidth(const WindowPort& windows, WindowId window, Rect proposed, int edge);

}  // namespace oriwen
