#pragma once
#include <cstdint>

namespace oriwen {

// The part of the settings that belongs to the on-screen keyboard: whether
// it is open, the key position shown, the main window's width with it open,
// and how a drag glides and the window switches.
struct KeyboardSettings {
  std::int32_t keyboardOpen = 0;
  std::int32_t keyboardScroll = 0;
  std::int32_t assistAreaWidth = 0;
  std::int32_t glideSensitivity = 0;
  std::int32_t glideFriction = 0;
  std::int32_t glideEnabled = 0;
  std::int32_t smoothSwitch = 0;
};

}  // namespace oriwen
