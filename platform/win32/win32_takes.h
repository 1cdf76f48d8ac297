#pragma once
#include <filesystem>

namespace oriwen::win32 {

// The user's Music known folder's Oriwen电子琴, where takes go; empty when
// the system names no Music folder.
std::filesystem::path TakeFolder();
// Shows a folder in Explorer.
bool ShowFolder(const std::filesystem::path& folder);

}  // namespace oriwen::win32
