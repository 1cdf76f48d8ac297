#include "platform/common/take_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include "platform/common/win32_file_writes.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace oriwen {
namespace {

fs::path Utf8Path(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8Text(const fs::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The value of one line of user-dirs.dirs: XDG_MUSIC_DIR="$HOME/Music".
std::optional<std::string> UserDirsValue(const std::string& line, const std::string& home) {
  std::string key = "XDG_MUSIC_DIR=";
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line.compare(at, key.size(), key) != 0) return std::nullopt;
  std::string value = line.substr(at + key.size());
  if (value.size() < 2 || value.front() != '"') return std::nullopt;
  std::size_t close = value.find('"', 1);
  if (close == std::string::npos) return std::nullopt;
  value = value.substr(1, close - 1);
  if (value.rfind("$HOME", 0) == 0) {
    value = home + value.substr(5);
  } else if (value.empty() || value.front() != '/') {
    return std::nullopt;  // only "$HOME/..." and absolute paths are valid
  }
  return value;
}

std::string UniqueName(const std::string& stem, int n) {
  return n == 1 ? stem + ".mid" : stem + " (" + std::to_string(n) + ").mid";
}

constexpr int kMostNames = 1000;

}  // namespace

fs::path XdgMusicDirectory(const std::function<std::optional<std::string>(const char*)>& getEnv) {
  std::string home = getEnv("HOME").value_or("");
  std::string config = getEnv("XDG_CONFIG_HOME").value_or("");
  if (config.empty() || config.front() != '/') config = home.empty() ? "" : home + "/.config";
  if (!config.empty()) {
    std::ifstream dirs(Utf8Path(config + "/user-dirs.dirs"));
    std::string line;
    while (std::getline(dirs, line)) {
      if (auto value = UserDirsValue(line, home)) {
        // A music folder set to the home directory itself means "none".
        if (!value->empty() && *value != home && *value != home + "/") return Utf8Path(*value);
      }
    }
  }
  if (home.empty()) return {};
  return Utf8Path(home + "/Music");
}

std::string TakeFileStem(const std::tm& t) {
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

#ifndef _WIN32

namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Gives the temporary file the name unless a file has it: false with
// EEXIST when one has.
bool TakeName(const fs::path& temp, const fs::path& name) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that rename: a hard link fails just the same on
  // a name that is taken.
  if (::link(temp.c_str(), name.c_str()) != 0) return false;
  ::unlink(temp.c_str());
  return true;
}

}  // namespace

SavedFile SaveNewFile(const fs::path& directory, const std::string& stem,
                      std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) return {{}, Utf8Text(directory) + ": " + ec.message()};
  fs::path temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = directory / Utf8Path("." + stem + "." + std::to_string(::getpid()) + "." +
                                std::to_string(attempt) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return {{}, Utf8Text(directory) + ": " + std::strerror(errno)};
  }
  if (fd < 0) return {{}, Utf8Text(directory) + ": no temporary file could be created"};
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int writeError = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    return {{}, Utf8Text(temp) + ": " + std::strerror(writeError)};
  }
  for (int n = 1; n <= kMostNames; ++n) {
    fs::path name = directory / Utf8Path(UniqueName(stem, n));
    if (TakeName(temp, name)) {
      if (int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
      }
      return {name, {}};
    }
    if (errno != EEXIST) {
      int error = errno;
      ::unlink(temp.c_str());
      return {{}, Utf8Text(name) + ": " + std::strerror(error)};
    }
  }
  ::unlink(temp.c_str());
  return {{}, Utf8Text(directory) + ": every name for " + stem + " is taken"};
}

#else

namespace {

std::string SystemMessage(DWORD error) {
  return std::system_category().message(static_cast<int>(error));
}

}  // namespace

SavedFile SaveNewFile(const fs::path& directory, const std::string& stem,
                      std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) return {{}, Utf8Text(directory) + ": " + ec.message()};
  fs::path temp;
  HANDLE h = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp = directory / Utf8Path("." + stem + "." + std::to_string(GetCurrentProcessId()) + "." +
                                std::to_string(attempt) + ".tmp");
    h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
      return {{}, Utf8Text(directory) + ": " + SystemMessage(GetLastError())};
    }
  }
  if (h == INVALID_HANDLE_VALUE) return {{}, Utf8Text(directory) + ": no temporary file"};
  bool ok = WriteWholeBuffer(h, bytes.data(), bytes.size()) && FlushFileBuffers(h);
  DWORD writeError = GetLastError();
  ok = CloseHandle(h) && ok;
  if (!ok) {
    DeleteFileW(temp.c_str());
    return {{}, Utf8Text(temp) + ": " + SystemMessage(writeError)};
  }
  for (int n = 1; n <= kMostNames; ++n) {
    fs::path name = directory / Utf8Path(UniqueName(stem, n));
    // Without MOVEFILE_REPLACE_EXISTING the move fails on a name that is taken.
    if (MoveFileExW(temp.c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH)) return {name, {}};
    DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
      DeleteFileW(temp.c_str());
      return {{}, Utf8Text(name) + ": " + SystemMessage(error)};
    }
  }
  DeleteFileW(temp.c_str());
  return {{}, Utf8Text(directory) + ": every name for " + stem + " is taken"};
}

#endif

}  // namespace oriwen
