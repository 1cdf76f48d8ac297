#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace oriwen {

// A MIDI short message at a time: status in bits 0..7, data bytes in bits
// 8..15 and 16..23 (as the MIDI port takes it), and the milliseconds of the
// program's clock when it was sent.
struct TimedMessage {
  std::uint32_t ms = 0;
  std::uint32_t message = 0;
};

inline constexpr int kMidiChannels = 16;
inline constexpr int kNoProgram = -1;

// What a recording holds: the instrument of each channel when it began
// (kNoProgram where none had been set), the messages in the order they were
// sent, their times counted from the beginning, and when it ended. Notes
// still sounding at the end are closed there.
struct Take {
  std::array<int, kMidiChannels> programs{};
  std::vector<TimedMessage> messages;
  std::uint32_t endMs = 0;

  Take() { programs.fill(kNoProgram); }
  bool HasNotes() const;
};

// The name of a channel's track: the key row that plays on it, or the
// on-screen keyboard ("通道 N" for a channel the program does not use).
std::string ChannelTrackName(int channel);

inline int StatusKind(std::uint32_t message) { return static_cast<int>(message & 0xF0u); }
inline int MessageChannel(std::uint32_t message) { return static_cast<int>(message & 0x0Fu); }
inline int DataByte1(std::uint32_t message) { return static_cast<int>((message >> 8) & 0x7Fu); }
inline int DataByte2(std::uint32_t message) { return static_cast<int>((message >> 16) & 0x7Fu); }
inline bool IsNoteOn(std::uint32_t message) {
  return StatusKind(message) == 0x90 && DataByte2(message) != 0;
}
inline bool IsNoteOff(std::uint32_t message) {
  return StatusKind(message) == 0x80 || (StatusKind(message) == 0x90 && DataByte2(message) == 0);
}
inline bool IsProgramChange(std::uint32_t message) { return StatusKind(message) == 0xC0; }

}  // namespace oriwen
