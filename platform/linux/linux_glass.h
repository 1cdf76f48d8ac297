#pragma once
#include "platform/glass_port.h"

namespace oriwen::linux_shell {

// Linux has no glass: composition is always off.
class LinuxGlass : public GlassPort {
 public:
  bool CompositionEnabled() override { return false; }
  void MakeLayered(WindowId, bool) override {}
  void SetLayeredColourKey(WindowId, Colour) override {}
  void ExtendFrameIntoClientArea(WindowId, Margins) override {}
};

}  // namespace oriwen::linux_shell
