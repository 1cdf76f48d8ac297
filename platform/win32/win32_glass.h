#pragma once
#include "platform/glass_port.h"

namespace oriwen::win32 {

class Shell;

// Glass through dwmapi.dll, looked up at the time of each call so that the
// program starts where the library is missing.
class Win32Glass : public GlassPort {
 public:
  explicit Win32Glass(Shell& shell) : shell_(shell) {}
  bool CompositionEnabled() override;
  void MakeLayered(WindowId window, bool keepExtendedStyles) override;
  void SetLayeredColourKey(WindowId window, Colour key) override;
  void ExtendFrameIntoClientArea(WindowId window, Margins margins) override;

 private:
  Shell& shell_;
};

}  // namespace oriwen::win32
