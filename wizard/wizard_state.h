#pragma once
#include "platform/geometry.h"

namespace oriwen {

// The key layout wizard, while it is open.
struct WizardState {
  WindowId window = kNoWindow;
};

}  // namespace oriwen
