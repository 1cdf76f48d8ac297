#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "recorder/take.h"

namespace oriwen {

// The messages of a take while it is recorded, in chunks of fixed size
// that are allocated ahead, away from the key path (when the recording
// starts, and then by a timer), so that keeping a message allocates
// nothing however long the take grows. A chunk is never moved or grown.
class MessageChunks {
 public:
  static constexpr std::size_t kChunkMessages = 4096;  // 32 KiB

  // Drops every message and every chunk.
  void Clear();
  // Makes sure that ROOM more messages fit without allocating. This
  // allocates: it runs where the program may wait, never per message.
  void MakeRoom(std::size_t room);
  // Keeps a message. When no room was made ahead, a chunk is allocated
  // here rather than losing the message.
  void Push(TimedMessage message);

  std::size_t size() const { return size_; }
  std::size_t Room() const { return chunks_.size() * kChunkMessages - size_; }
  std::size_t MemoryBytes() const { return chunks_.size() * kChunkMessages * sizeof(TimedMessage); }
  // Every message kept, in order.
  std::vector<TimedMessage> Messages() const;

 private:
  void AddChunk();

  std::vector<std::unique_ptr<TimedMessage[]>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace oriwen
