#pragma once
#include "platform/geometry.h"

namespace oriwen {
class WindowPort;

// Sets a window's client width or height by changing its outer size by the
// difference, so that the frame stays as it is.
void SetClientWidth(WindowPort& windows, WindowId window, int width);
void SetClientHeight(WindowPort& windows, WindowId window, int height);

}  // namespace oriwen
