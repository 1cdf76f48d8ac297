#pragma once
#include <cstdint>

namespace oriwen {

// The program's other options: which preset layout is in use, the keys
// background mode keeps from other programs, and the glass look.
struct OptionSettings {
  std::int32_t presetLayout = 0;
  std::int32_t lockKeyLights = 0;
  std::int32_t aeroGlass = 0;
  std::int32_t blockSpace = 0;
};

}  // namespace oriwen
