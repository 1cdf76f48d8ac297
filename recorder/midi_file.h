#pragma once
#include <cstdint>
#include <vector>

#include "recorder/take.h"

namespace oriwen {

// Ticks per quarter note of the files written; with the tempo of 120
// quarter notes a minute that the files state, one tick is one millisecond.
inline constexpr int kTicksPerQuarter = 500;

// A take as a Standard MIDI File of type 1: a first track with the file's
// name, tempo and metre, then one track per channel that plays a note,
// named after the row that plays on it, starting with the channel's
// instrument. Notes are paired: a note-off without a sounding note is left
// out, a note started again while it sounds is closed first (as a
// synthesizer does), and a note still sounding at the end is closed there.
// Empty when the take has no note.
std::vector<std::uint8_t> StandardMidiFile(const Take& take);

}  // namespace oriwen
