#pragma once
#include <array>
#include <string>

#include "platform/geometry.h"

namespace oriwen {

// The settings window, while it is open, and the note names its previews
// show (built at its first opening, kept for the run).
struct SettingsWindowState {
  WindowId window = kNoWindow;
  // Entry k (1..71) names NoteTable entry k: "Do+0" ... "Do+10"; entry 0 unused.
  std::array<std::string, 72> noteNames;
};

}  // namespace oriwen
