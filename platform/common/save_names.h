#pragma once
// Names of the files a save puts beside the settings file, shared by the
// POSIX and Windows halves of the store.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace oriwen::save_names {

// A rename refused because the file is busy is tried this often, this far
// apart (about a third of a second in all), before the file is rewritten in
// place.
inline constexpr int kRenameAttempts = 10;
inline constexpr std::chrono::milliseconds kRenameRetryDelay{35};

// ".<file name>.oriwen-save.<process id>.<random>": hidden, recognisable, and
// naming the process that writes it, so that another save can tell a
// leftover of a killed save from a save still running.
std::string TemporaryName(std::string_view fileName, unsigned long processId);

// The process id in a temporary file's name, or nothing when the name is not one.
std::optional<unsigned long> TemporaryOwner(std::string_view entryName, std::string_view fileName);

// The last component of a path as UTF-8.
std::string Utf8Name(const std::filesystem::path& p);

// A path in a directory from a UTF-8 name.
std::filesystem::path InDirectory(const std::filesystem::path& dir, std::string_view name);

}  // namespace oriwen::save_names
