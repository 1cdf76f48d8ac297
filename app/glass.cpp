#include "app/glass.h"

#include "app/main_window_layout.h"
#include "app/program.h"

namespace oriwen {

void ApplyGlass(Program& p, WindowId window, bool keepExtendedStyles,
                std::span<const std::string_view> controls) {
  if (!p.isWindows6OrLater) return;
  // A negative margin turns the whole client area into glass.
  Margins margins{0, 0, 0, -1};
  if (!p.ports.glass.CompositionEnabled()) return;
  WindowPort& w = p.ports.windows;
  w.SetBackground(window, kGlassBackground);
  p.ports.glass.MakeLayered(window, keepExtendedStyles);
  p.ports.glass.SetLayeredColourKey(window, w.Background(window));
  p.ports.glass.ExtendFrameIntoClientArea(window, margins);
  for (std::string_view control : controls) {
    w.SetControlBackground(window, control, w.Background(window));
  }
}

void ApplyMainWindowGlass(Program& p) {
  ApplyGlass(p, p.mainWindow, /*keepExtendedStyles=*/false, MainWindowGlassControls());
}

}  // namespace oriwen
