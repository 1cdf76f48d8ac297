#pragma once
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace oriwen {

// The subfolder of the user's music folder that takes go to.
inline constexpr const char* kTakeFolderName = "Oriwen电子琴";

// The user's music folder on Linux: XDG_MUSIC_DIR as
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs) sets it, else
// ~/Music. Empty when not even the home directory is known.
std::filesystem::path XdgMusicDirectory(
    const std::function<std::optional<std::string>(const char*)>& getEnv);

// A take's file name without the extension: the local date and time it was
// saved, "2026-12-13 05-20-31" (no colon, which Windows refuses).
std::string TakeFileStem(const std::tm& localTime);

struct SavedFile {
  std::filesystem::path path;  // empty when nothing was written
  std::string error;           // why, when nothing was written
};

// Writes a new file STEM.mid in DIRECTORY (made if missing), or
// "STEM (2).mid" and so on when the name is taken: never over a file that
// is there. The bytes go to a temporary file created exclusively in the same
// directory and flushed to disk, which then takes the name in one step, so
// that the file is either whole or not there.
SavedFile SaveNewFile(const std::filesystem::path& directory, const std::string& stem,
                      std::span<const std::uint8_t> bytes);

}  // namespace oriwen
