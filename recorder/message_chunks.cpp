#include "recorder/message_chunks.h"

#include <algorithm>

namespace oriwen {

void MessageChunks::Clear() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  size_ = 0;
}

void MessageChunks::AddChunk() {
  // Value-initialised: the chunk's pages are touched here, not by the first
  // messages written into them.
  chunks_.push_back(std::make_unique<TimedMessage[]>(kChunkMessages));
}

void MessageChunks::MakeRoom(std::size_t room) {
  std::size_t missing = room > Room() ? room - Room() : 0;
  std::size_t chunks = (missing + kChunkMessages - 1) / kChunkMessages;
  // Room in the list for the chunks after these, so that the fallback in
  // Push need not move the list too.
  chunks_.reserve(chunks_.size() + chunks + 1);
  for (std::size_t i = 0; i < chunks; ++i) AddChunk();
}

void MessageChunks::Push(TimedMessage message) {
  if (Room() == 0) AddChunk();
  chunks_[size_ / kChunkMessages][size_ % kChunkMessages] = message;
  ++size_;
}

std::vector<TimedMessage> MessageChunks::Messages() const {
  std::vector<TimedMessage> all;
  all.reserve(size_);
  for (std::size_t done = 0, i = 0; done < size_; ++i) {
    std::size_t n = std::min(kChunkMessages, size_ - done);
    all.insert(all.end(), chunks_[i].get(), chunks_[i].get() + n);
    done += n;
  }
  return all;
}

}  // namespace oriwen
