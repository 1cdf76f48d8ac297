#pragma once
#include <cstdint>

namespace oriwen::testing {

// A short MIDI message as the ports carry it: status, then the data bytes.
inline std::uint32_t Msg(unsigned status, unsigned d1, unsigned d2 = 0) {
  return status | (d1 << 8) | (d2 << 16);
}

}  // namespace oriwen::testing
