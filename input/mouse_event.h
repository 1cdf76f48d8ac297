#pragma once
#include <string_view>

#include "platform/geometry.h"

namespace oriwen {

enum class MouseMessage { LeftDown, LeftUp, Other };
// A mouse message of the program's thread, as the thread mouse hook sees it:
// the control it is addressed to (empty: none of a layout's) and the pointer
// on the screen.
struct MouseHookEvent {
  MouseMessage message = MouseMessage::Other;
  WindowId window = kNoWindow;
  std::string_view control;
  Point screen{};
};

}  // namespace oriwen
