#pragma once
#include <utility>
#include <vector>

#include "platform/geometry.h"

namespace oriwen {
struct WindowTable;

// The windows the program has open and the table each was made from.
struct OpenWindows {
  std::vector<std::pair<WindowId, const WindowTable*>> windows;
};

}  // namespace oriwen
