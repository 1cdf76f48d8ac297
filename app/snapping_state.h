#pragma once
#include "platform/geometry.h"

namespace oriwen {

// Window edge snapping of the main window.
struct SnappingState {
  WindowId window = kNoWindow;
  int distance = 0;
};

}  // namespace oriwen
