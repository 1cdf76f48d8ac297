#include "platform/win32/win32_takes.h"

#include <windows.h>
// Below windows.h, which they need.
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include "platform/common/take_files.h"

namespace oriwen::win32 {

std::filesystem::path TakeFolder() {
  PWSTR music = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Music, 0, nullptr, &music)) && music) {
    std::string name = kTakeFolderName;
    folder = std::filesystem::path(music) /
             std::filesystem::path(std::u8string(name.begin(), name.end()));
  }
  CoTaskMemFree(music);
  return folder;
}

bool ShowFolder(const std::filesystem::path& folder) {
  auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace oriwen::win32
