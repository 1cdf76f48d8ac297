#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace oriwen {

// What became of a take: the file it is in (UTF-8), or why there is none.
struct SavedTake {
  std::string file;
  std::string error;
};

// Where recorded takes are kept: a folder of the user's music.
class TakeStorePort {
 public:
  virtual ~TakeStorePort() = default;
  // A new file in the takes folder, named by the date and time, never
  // over another file; whole or not there at all.
  virtual SavedTake SaveTake(std::span<const std::uint8_t> bytes) = 0;
  // The file the player named, replaced in one step.
  virtual SavedTake SaveTakeAs(std::string_view file, std::span<const std::uint8_t> bytes) = 0;
  // Shows the takes folder in the desktop's file manager; false when it
  // could not be shown.
  virtual bool OpenTakeFolder() = 0;
};

}  // namespace oriwen
