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
  using ShowFolder = std::function<bool(const std::filesystem::path&)>;
  FileTakeStore(std::filesystem::path folder, ShowFolder showFolder)
      : folder_(std::move(folder)), showFolder_(std::move(showFolder)) {}
  // The folder asked of FIND when it is first needed, so that a start-up
  // that saves nothing does not ask the system for it.
  static FileTakeStore FoundWhenNeeded(std::function<std::filesystem::path()> find,
                                       ShowFolder showFolder) {
    FileTakeStore store({}, std::move(showFolder));
    store.find_ = std::move(find);
    return store;
  }
  SavedTake SaveTake(std::span<const std::uint8_t> bytes) override;
  SavedTake SaveTakeAs(std::string_view file, std::span<const std::uint8_t> bytes) override;
  bool OpenTakeFolder() override;
  const std::filesystem::path& folder();

 private:
  std::filesystem::path folder_;
  std::function<std::filesystem::path()> find_;  // empty once asked
  ShowFolder showFolder_;
};

}  // namespace oriwen
