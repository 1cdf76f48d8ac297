#pragma once
#include <cstdint>
#include <string>

namespace oriwen {

// The bytes a MIDI short message really has (status in bits 0..7, data in
// 8..15 and 16..23): three for note-on, note-off, controllers, pitch bend;
// two for program change and channel pressure.
int MidiMessageLength(std::uint32_t message);

// A short message as the programs' diagnostic MIDI sinks write it: its
// bytes in upper-case hex, one space apart, no line end ("90 3C 7F",
// "C1 00").
std::string MidiHexLine(std::uint32_t message);

}  // namespace oriwen
