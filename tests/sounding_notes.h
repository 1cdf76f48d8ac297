#pragma once
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace oriwen::testing {

// What sounds, read from the MIDI messages a program sent and nothing else:
// a note-on starts (channel, note), a note-off or a note-on of velocity 0
// ends it. Knows nothing of keys, rows or settings.
class SoundingNotes {
 public:
  using Note = std::pair<int, int>;  // channel, note

  // Reads the messages sent and empties the record; returns the notes
  // started.
  std::vector<Note> Follow(std::vector<std::uint32_t>& sent) {
    std::vector<Note> started;
    for (std::uint32_t m : sent) {
      int status = static_cast<int>(m & 0xF0);
      Note note{static_cast<int>(m & 0x0F), static_cast<int>((m >> 8) & 0x7F)};
      int velocity = static_cast<int>((m >> 16) & 0x7F);
      if (status == 0x90 && velocity > 0) {
        sounding_.insert(note);
        started.push_back(note);
      } else if (status == 0x80 || status == 0x90) {
        sounding_.erase(note);
      }
    }
    sent.clear();
    return started;
  }
  bool Sounds(const Note& note) const { return sounding_.count(note) != 0; }
  const std::set<Note>& Sounding() const { return sounding_; }

 private:
  std::set<Note> sounding_;
};

}  // namespace oriwen::testing
