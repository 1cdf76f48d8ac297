#pragma once
#include "platform/geometry.h"

namespace oriwen {
struct Program;

// Sets a window's client width or height by changing its outer size by the
// difference, so that the frame stays as it is.
void SetClientWidth(Program& program, WindowId window, int width);
void SetClientHeight(Program& program, WindowId window, int height);

}  // namespace oriwen
