#pragma once
#include "platform/window_port.h"

namespace oriwen {

// The part of the primary screen that windows may use: the work area the
// window system publishes, else the screen less the task bar.
inline Rect WorkArea(const WindowPort& w) {
  if (std::optional<Rect> published = w.PublishedWorkArea()) return *published;
  // Without a task bar the zero rectangle meets none of the rules below:
  // the work area is the whole screen.
  Rect t = w.TaskBarRect().value_or(Rect{});
  Size screen = w.ScreenSize();
  Rect a{0, 0, screen.width, screen.height};
  if (t.top <= 0 && t.left <= 0 && t.right < t.bottom) a.left = t.right;  // along the left
  if (t.top <= 0 && t.left <= 0 && t.right > t.bottom) a.top = t.bottom;  // along the top
  if (t.top > 0 && t.left <= 0) a.bottom = t.top;                         // along the bottom
  if (t.top <= 0 && t.left > 0) a.right = t.left;                         // along the right
  return a;
}

}  // namespace oriwen
