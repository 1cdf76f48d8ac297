#pragma once
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "platform/midi_port.h"

namespace oriwen {

inline constexpr std::size_t kMostMidiOutputs = 8;

// The outputs every MIDI message of the program goes to, and what the
// messages have left sounding: which notes on which channel, and each
// channel's instrument. An output added in the middle of a performance gets
// the instruments before its first note; one removed gets the note-offs of
// what still sounds, so that nothing hangs in a program that reads it.
// Fixed in size: sending allocates nothing.
class MidiFanOut {
 public:
  // Sends to every output. An output that takes only what changes anything
  // is spared the note-off of a note that does not sound.
  void Send(std::uint32_t message);
  // False when it is there already or there is no room.
  bool Add(MidiOutput& output, bool everyMessage);
  void Remove(MidiOutput& output);
  bool Has(const MidiOutput& output) const;

  bool Sounding(int channel, int note) const;
  int Program(int channel) const { return programs_[static_cast<std::size_t>(channel & 15)]; }

 private:
  struct Entry {
    MidiOutput* output = nullptr;
    bool everyMessage = false;
  };
  std::array<Entry, kMostMidiOutputs> outputs_{};
  std::size_t count_ = 0;
  std::array<std::bitset<128>, 16> sounding_{};
  std::array<int, 16> programs_ = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace oriwen
