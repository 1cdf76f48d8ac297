#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/hook_port.h"
#include "platform/pixel_surface.h"

namespace oriwen {

// The key layout wizard: its window while it is open, and what it keeps
// between openings.
struct WizardState {
  WindowId window = kNoWindow;
  // The page shown, 1 to 5; 1 at every opening, kept after closing.
  int page = 1;
  // The two preset pictures, drawn on first use.
  std::array<PixelSurface, 2> presetPictures;
  // What the preview canvas shows.
  PixelSurface preview;

  // Custom recording: the rows being recorded (kept after the wizard
  // closes), the row keys go into, the low-level hook, and whether the user
  // chose to go on without it (keys then come through the row boxes).
  std::array<std::vector<std::int32_t>, 5> recordedRows;
  int selectedRow = 0;
  HookHandle hook = kNoHook;
  bool hookDeclined = false;
  // The keys pressed while the wizard was in front and not yet released,
  // as each of the two recording procedures saw them: only their releases
  // are recorded (not the Enter that closed one of the wizard's own
  // message boxes, whose press went to the box).
  std::bitset<256> hookPresses;
  std::bitset<256> rowBoxPresses;
};

}  // namespace oriwen
