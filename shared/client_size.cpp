#include "shared/client_size.h"

#include "platform/window_port.h"
#include "platform/work_area.h"

namespace oriwen {
namespace {

// Shifts [low, high) into [areaLow, areaHigh), the low edge winning.
void IntoRange(int& low, int& high, int areaLow, int areaHigh) {
  int size = high - low;
  if (high > areaHigh) {
    low = areaHigh - size;
    high = areaHigh;
  }
  if (low < areaLow) {
    low = areaLow;
    high = areaLow + size;
  }
}

// No window is larger than this; a size from a hand-edited settings file
// never overflows the arithmetic of a rectangle.
constexpr long long kLargestSide = 1 << 20;

int Side(long long frame, long long client) {
  long long side = frame + client;
  return static_cast<int>(side < 0 ? 0 : side > kLargestSide ? kLargestSide : side);
}

}  // namespace

void SetClientWidth(WindowPort& w, WindowId window, int width) {
  Rect outer = w.OuterRect(window);
  outer.right = outer.left + Side(outer.Width() - w.ClientSize(window).width, width);
  w.SetOuterRect(window, outer);
}

void SetClientHeight(WindowPort& w, WindowId window, int height) {
  Rect outer = w.OuterRect(window);
  outer.bottom = outer.top + Side(outer.Height() - w.ClientSize(window).height, height);
  w.SetOuterRect(window, outer);
}

void KeepInWorkArea(WindowPort& w, WindowId window) {
  Rect area = WorkArea(w);
  Rect r = w.OuterRect(window);
  Rect kept = r;
  IntoRange(kept.left, kept.right, area.left, area.right);
  IntoRange(kept.top, kept.bottom, area.top, area.bottom);
  if (kept != r) w.SetOuterRect(window, kept);
}

}  // namespace oriwen
