#include "app/snapping.h"

#include <cstdlib>

#include "app/program.h"
#include "platform/work_area.h"

namespace oriwen {
namespace {

// Strictly closer than the snap distance. Differences are taken in 64 bits
// so that no coordinate the window system hands over can overflow them.
long long Difference(int a, int b) { return std::llabs(static_cast<long long>(a) - b); }

bool Near(const SnappingState& s, int edge, int areaEdge) {
  return Difference(edge, areaEdge) < s.distance;
}

void RecordCaptionPress(Program& p) {
  SnappingState& s = p.snapping;
  s.snapRect = p.ports.windows.OuterRect(s.window);
  Point pointer = p.ports.windows.CursorPosition();
  s.grabOffset = {pointer.x - s.snapRect.left, pointer.y - s.snapRect.top};
  s.snapArea = ComputeSnapArea(p);
}

void RecordBorderPress(Program& p, int hitTest) {
  SnappingState& s = p.snapping;
  s.snapRect = p.ports.windows.OuterRect(s.window);
  s.moving.left = hitTest == kHitLeft || hitTest == kHitTopLeft || hitTest == kHitBottomLeft;
  s.moving.top = hitTest == kHitTop || hitTest == kHitTopLeft || hitTest == kHitTopRight;
  s.moving.right = hitTest == kHitRight || hitTest == kHitTopRight || hitTest == kHitBottomRight;
  s.moving.bottom =
      hitTest == kHitBottom || hitTest == kHitBottomLeft || hitTest == kHitBottomRight;
  s.snapArea = ComputeSnapArea(p);
}

// The window's place is rebuilt from the pointer, so that a snapped window
// comes off the edge as soon as the pointer is far enough from it again;
// only the size is taken from the proposal.
// One axis of a moved window: of the two edges near the work area's, the
// nearer snaps (a tie goes to the far one: right, bottom) and the window
// keeps its size.
void SnapAxis(int& low, int& high, int size, bool nearLow, bool nearHigh, int areaLow,
              int areaHigh) {
  bool toLow = nearLow && (!nearHigh || Difference(low, areaLow) < Difference(high, areaHigh));
  if (toLow) {
    low = areaLow;
    high = low + size;
  } else if (nearHigh) {
    high = areaHigh;
    low = high - size;
  }
}

Rect Moving(Program& p, Rect proposed) {
  SnappingState& s = p.snapping;
  Rect& r = s.snapRect;
  const Rect& a = s.snapArea;
  r = proposed;
  s.moveWidth = r.Width();
  s.moveHeight = r.Height();
  Point pointer = p.ports.windows.CursorPosition();
  r.left = pointer.x - s.grabOffset.x;
  r.top = pointer.y - s.grabOffset.y;
  r.right = r.left + s.moveWidth;
  r.bottom = r.top + s.moveHeight;

  s.near = {Near(s, r.left, a.left), Near(s, r.top, a.top), Near(s, r.right, a.right),
            Near(s, r.bottom, a.bottom)};
  SnapAxis(r.left, r.right, s.moveWidth, s.near.left, s.near.right, a.left, a.right);
  SnapAxis(r.top, r.bottom, s.moveHeight, s.near.top, s.near.bottom, a.top, a.bottom);
  return r;
}

// Only the edges the border press moves snap; the others stay as proposed.
Rect Sizing(Program& p, Rect proposed) {
  SnappingState& s = p.snapping;
  Rect& r = s.snapRect;
  const Rect& a = s.snapArea;
  r = proposed;
  if (s.moving.left && Near(s, r.left, a.left)) r.left = a.left;
  if (s.moving.right && Near(s, r.right, a.right)) r.right = a.right;
  if (s.moving.top && Near(s, r.top, a.top)) r.top = a.top;
  if (s.moving.bottom && Near(s, r.bottom, a.bottom)) r.bottom = a.bottom;
  return r;
}

}  // namespace

void InstallSnapping(Program& p, WindowId window, int distance) {
  SnappingState& s = p.snapping;
  s.window = window;
  s.distance = distance;
  p.ports.windows.SetSnappingProcedure(window, true);
  s.installed = true;
}

FilterVerdict SnapWindowProc(Program& p, const MainWindowMessage& message) {
  using Kind = MainWindowMessageKind;
  SnappingState& s = p.snapping;
  FilterVerdict pass{};
  switch (message.kind) {
    case Kind::NonClientButtonDown:
      if (message.wParam == kHitCaption) {
        RecordCaptionPress(p);
      } else if (message.wParam >= kHitLeft && message.wParam <= kHitBottomRight) {
        RecordBorderPress(p, message.wParam);
      }
      return pass;
    case Kind::Moving: pass.rect = Moving(p, message.rect); return pass;
    case Kind::Sizing: pass.rect = Sizing(p, message.rect); return pass;
    case Kind::Destroy:
      // The window's procedure goes back to what it was before.
      p.ports.windows.SetSnappingProcedure(s.window, false);
      s.installed = false;
      return pass;
    default: return pass;
  }
}

Rect ComputeSnapArea(const Program& p) { return WorkArea(p.ports.windows); }

}  // namespace oriwen
