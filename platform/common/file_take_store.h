#pragma once
#include <filesystem>
#include <functional>

#include "platform/take_store_port.h"

namespace oriwen {

// Takes as files in FOLDER (the music folder's Oriwen电子琴), named by the
// local date and time (take_files.h). The folder is made when the first take
// is saved; showing it is the shell's (a file manager).
class FileTakeStore : public TakeStorePort {
 public:
  FileTakeStore(std::filesystem::path folder,
                std::function<bool(const std::filesystem::path&)> showFolder)
      : folder_(std::move(folder)), showFolder_(std::move(showFolder)) {}
  SavedTake SaveTake(std::span<const std::uint8_t> bytes) override;
  SavedTake SaveTakeAs(std::string_view file, std::span<const std::uint8_t> bytes) override;
  bool OpenTakeFolder() override;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::function<bool(const std::filesystem::path&)> showFolder_;
};

}  // namespace oriwen
