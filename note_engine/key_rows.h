#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "settings/row_value.h"

namespace oriwen {

// The five key rows (virtual-key codes in playing order; numeric-pad Enter
// is -13) and one held flag per key. Indexed by row - 1.
struct KeyRows {
  std::array<std::vector<std::int32_t>, 5> keys;
  std::array<std::vector<std::int32_t>, 5> downFlags;
  // The note each held key started, plus 1 (0: none), so that its release
  // stops that note even when the tonic or the row's place changed since.
  std::array<std::array<std::uint8_t, kMaxKeysPerRow>, 5> started{};
};

}  // namespace oriwen
