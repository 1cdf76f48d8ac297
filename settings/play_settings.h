#pragma once
#include <array>
#include <cstdint>

namespace oriwen {

// The part of the settings that decides what the keys and the mouse play:
// the key rows (indexed by row - 1), the on-screen keyboard's instrument and
// release, and the tonic. The note engine and mouse play read only this part.
struct PlaySettings {
  std::array<std::int32_t, 5> rowEnabled{};
  std::array<std::int32_t, 5> rowMayRaise{};
  std::array<std::int32_t, 5> rowPosition{};
  std::array<std::int32_t, 5> rowRestOnRelease{};
  std::int32_t mouseRestOnRelease = 0;
  std::array<std::int32_t, 5> rowInstrument{};
  std::int32_t mouseInstrument = 0;
  std::int32_t tonic = 0;
};

}  // namespace oriwen
