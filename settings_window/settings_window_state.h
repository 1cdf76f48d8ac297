#pragma once
#include "platform/geometry.h"

namespace oriwen {

// The settings window, while it is open.
struct SettingsWindowState {
  WindowId window = kNoWindow;
};

}  // namespace oriwen
