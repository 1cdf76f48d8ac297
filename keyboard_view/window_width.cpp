#include "keyboard_view/window_width.h"

#include <algorithm>

#include "keyboard_view/keyboard_toggle.h"
#include "platform/work_area.h"

namespace oriwen {
namespace {

// The sizing edges of WM_SIZING that move the window's left side.
bool MovesLeftEdge(int edge) { return edge == 1 || edge == 4 || edge == 7; }

}  // namespace

WidthRange ClientWidthRange(const WindowPort& w, WindowId window) {
  int frame = w.OuterRect(window).Width() - w.ClientSize(window).width;
  int widest = WorkArea(w).Width() - std::max(0, frame);
  return {kNarrowestOpenWidth, std::max(kNarrowestOpenWidth, widest)};
}

Rect KeepSizingWidth(const WindowPort& w, WindowId window, Rect proposed, int edge) {
  WidthRange range = ClientWidthRange(w, window);
  int frame = std::max(0, w.OuterRect(window).Width() - w.ClientSize(window).width);
  long long client = static_cast<long long>(proposed.right) - proposed.left - frame;
  int kept = static_cast<int>(std::clamp<long long>(client, range.narrowest, range.widest));
  if (kept == client) return proposed;
  if (MovesLeftEdge(edge)) {
    proposed.left = proposed.right - kept - frame;
  } else {
    proposed.right = proposed.left + kept + frame;
  }
  return proposed;
}

}  // namespace oriwen
