#pragma once
#include "platform/geometry.h"

namespace oriwen {
class WindowPort;

// Sets a window's client width or height by changing its outer size by the
// difference, so that the frame stays as it is.
void SetClientWidth(WindowPort& windows, WindowId window, int width);
void SetClientHeight(WindowPort& windows, WindowId window, int height);

// Moves the window back into the work area where its size or place took it
// out. When it is larger than the area its left and top edges win, so
// that the title bar and the window's first controls stay on the screen.
void KeepInWorkArea(WindowPort& windows, WindowId window);

}  // namespace oriwen
