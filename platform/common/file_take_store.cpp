#include "platform/common/file_take_store.h"

#include <ctime>
#include <system_error>

#include "platform/common/profile_file_store.h"
#include "platform/common/take_files.h"

namespace oriwen {
namespace {

std::string Utf8Text(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

const std::filesystem::path& FileTakeStore::folder() {
  if (find_) {
    folder_ = find_();
    find_ = nullptr;
  }
  return folder_;
}

SavedTake FileTakeStore::SaveTake(std::span<const std::uint8_t> bytes) {
  if (folder().empty()) return {{}, "there is no music folder (HOME is not set)"};
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  SavedFile saved = SaveNewFile(folder_, TakeFileStem(local), bytes);
  return {saved.path.empty() ? std::string() : Utf8Text(saved.path), saved.error};
}

SavedTake FileTakeStore::SaveTakeAs(std::string_view file, std::span<const std::uint8_t> bytes) {
  std::filesystem::path path(std::u8string(file.begin(), file.end()));
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!ReplaceFileAtomically(path, text)) return {{}, std::string(file) + " could not be written"};
  return {std::string(file), {}};
}

bool FileTakeStore::OpenTakeFolder() {
  std::error_code ec;
  std::filesystem::create_directories(folder(), ec);
  return !ec && showFolder_ && showFolder_(folder_);
}

}  // namespace oriwen
