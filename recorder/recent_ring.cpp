#include "recorder/recent_ring.h"

namespace oriwen {

void FoldProgram(std::array<int, kMidiChannels>& programs, std::uint32_t message) {
  if (IsProgramChange(message))
    programs[static_cast<std::size_t>(MessageChannel(message))] = DataByte1(message);
}

RecentRing::RecentRing(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {
  slots_.reserve(capacity_);
  programsBefore_.fill(kNoProgram);
}

void RecentRing::DropOldest() {
  FoldProgram(programsBefore_, slots_[head_].message);
  head_ = (head_ + 1) % capacity_;
  --count_;
}

void RecentRing::Push(TimedMessage message) {
  while (count_ > 0 && message.ms - At(0).ms > kRecentSpanMs) DropOldest();
  if (count_ == capacity_) DropOldest();
  const std::size_t place = (head_ + count_) % capacity_;
  if (place == slots_.size()) {
    slots_.push_back(message);  // within the reserved memory
  } else {
    slots_[place] = message;
  }
  ++count_;
}

Take RecentRing::RecentTake(std::uint32_t nowMs) const {
  Take take;
  // The oldest message still within the span, and the first note of the
  // last idea.
  std::size_t first = 0;
  while (first < count_ && nowMs - At(first).ms > kRecentSpanMs) ++first;
  std::size_t start = count_;
  std::uint32_t lastNote = 0;
  for (std::size_t i = first; i < count_; ++i) {
    const TimedMessage& m = At(i);
    if (!IsNoteOn(m.message)) continue;
    if (start == count_ || m.ms - lastNote >= kSilenceMs) start = i;
    lastNote = m.ms;
  }
  if (start == count_) return take;

  take.programs = programsBefore_;
  for (std::size_t i = 0; i < start; ++i) FoldProgram(take.programs, At(i).message);
  std::uint32_t startMs = At(start).ms;
  take.messages.reserve(count_ - start);
  for (std::size_t i = start; i < count_; ++i) {
    take.messages.push_back({At(i).ms - startMs, At(i).message});
  }
  take.endMs = nowMs - startMs;
  return take;
}

}  // namespace oriwen
