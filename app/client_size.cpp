#include "app/client_size.h"

#include "app/program.h"

namespace oriwen {

void SetClientWidth(Program& p, WindowId window, int width) {
  WindowPort& w = p.ports.windows;
  Rect outer = w.OuterRect(window);
  outer.right = outer.left + (outer.Width() - w.ClientSize(window).width + width);
  w.SetOuterRect(window, outer);
}

void SetClientHeight(Program& p, WindowId window, int height) {
  WindowPort& w = p.ports.windows;
  Rect outer = w.OuterRect(window);
  outer.bottom = outer.top + (outer.Height() - w.ClientSize(window).height + height);
  w.SetOuterRect(window, outer);
}

}  // namespace oriwen
