#pragma once
#include "platform/glass_port.h"
#include "platform/headless/headless_windows.h"
#include "platform/headless/machine.h"

namespace oriwen::headless {

class HeadlessGlass : public GlassPort {
 public:
  HeadlessGlass(Machine& machine, HeadlessWindows& windows, EffectSink& sink)
      : machine_(machine), windows_(windows), sink_(sink) {}
  bool CompositionEnabled() override { return machine_.composition; }
  void MakeLayered(WindowId window, bool keepExtendedStyles) override;
  void SetLayeredColourKey(WindowId window, Colour key) override;
  void ExtendFrameIntoClientArea(WindowId window, Margins margins) override;

 private:
  Machine& machine_;
  HeadlessWindows& windows_;
  EffectSink& sink_;
};

}  // namespace oriwen::headless
