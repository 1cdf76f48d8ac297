#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "recorder/take.h"

namespace oriwen {

// How far back the program remembers what was played, and the pause that
// separates one idea from the next when it is saved.
inline constexpr std::uint32_t kRecentSpanMs = 10u * 60u * 1000u;
inline constexpr std::uint32_t kSilenceMs = 30u * 1000u;
// 32768 messages of 8 bytes (256 KiB): ten minutes of some 27 notes a
// second, each with its note-off; the oldest go first when it is full.
inline constexpr std::size_t kRecentCapacity = 32768;

// The messages of the last ten minutes, in a ring of fixed size that is
// allocated once: keeping a message never allocates. The ring's memory is
// reserved, not cleared, so that a program that has played little holds
// only the pages it has written (the 256 KiB are resident once some 32768
// messages have been kept). Times are the program's clock in
// milliseconds; they are compared by their difference, so the clock may
// wrap.
class RecentRing {
 public:
  explicit RecentRing(std::size_t capacity = kRecentCapacity);

  void Push(TimedMessage message);
  // What was played from the first note after the last pause of at least
  // kSilenceMs between two notes (or from the oldest note kept) up to now,
  // with the instruments of that moment. No notes when nothing was played.
  Take RecentTake(std::uint32_t nowMs) const;

  std::size_t size() const { return count_; }
  std::size_t capacity() const { return capacity_; }
  std::size_t MemoryBytes() const { return capacity_ * sizeof(TimedMessage); }

 private:
  const TimedMessage& At(std::size_t i) const { return slots_[(head_ + i) % capacity_]; }
  void DropOldest();

  std::size_t capacity_;
  // Reserved for the whole ring; filled in order until it holds capacity_
  // messages (the place written next only ever moves one on), then
  // written over.
  std::vector<TimedMessage> slots_;
  std::size_t head_ = 0;  // the oldest message
  std::size_t count_ = 0;
  // Each channel's instrument before the oldest message kept.
  std::array<int, kMidiChannels> programsBefore_{};
};

// The instrument a program change sets, folded into a channel table.
void FoldProgram(std::array<int, kMidiChannels>& programs, std::uint32_t message);

}  // namespace oriwen
