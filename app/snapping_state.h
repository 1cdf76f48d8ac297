#pragma once
#include "platform/geometry.h"

namespace oriwen {

// One flag per edge of a rectangle.
struct EdgeFlags {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
  friend bool operator==(const EdgeFlags&, const EdgeFlags&) = default;
};

// Window edge snapping of the main window: the rectangles and offsets kept
// between the frame press that starts a move or a sizing drag and the
// moving and sizing messages that follow it.
struct SnappingState {
  WindowId window = kNoWindow;
  bool installed = false;  // the window's procedure is wrapped
  int distance = 0;        // pixels; an edge snaps when strictly closer
  Rect snapRect{};         // working copy of the current message's rectangle
  int moveWidth = 0;       // the window's size, from the last moving rectangle
  int moveHeight = 0;
  Point grabOffset{};  // pointer minus the window's top-left corner at the last caption press
  Rect snapArea{};     // the work area found at the last caption or border press
  EdgeFlags near{};    // edges of the last moving rectangle within the distance
  EdgeFlags moving{};  // edges the last border press moves
};

}  // namespace oriwen
