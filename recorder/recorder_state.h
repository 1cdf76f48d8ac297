#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "recorder/message_chunks.h"
#include "recorder/recent_ring.h"
#include "recorder/take.h"

namespace oriwen {

// What the recorder keeps: the last ten minutes always, and the take being
// recorded while the player records.
struct RecorderState {
  RecentRing recent;
  std::array<int, kMidiChannels> programs = NoPrograms();  // each channel's instrument now
  bool recording = false;
  std::uint32_t startMs = 0;
  std::array<int, kMidiChannels> takePrograms = NoPrograms();  // the instruments at the start
  MessageChunks take;  // the messages since the start, timed from it
  std::string saveAs;  // the file the recording goes to; empty: a new take file

  static std::array<int, kMidiChannels> NoPrograms() {
    std::array<int, kMidiChannels> none{};
    none.fill(kNoProgram);
    return none;
  }
};

}  // namespace oriwen
