#include "platform/common/profile_file_store.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "platform/common/gbk_codec.h"
#include "settings/profile_document.h"

#ifdef _WIN32
#include <windows.h>
#undef WriteProfileString
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/common/write_permission.h"
#endif

namespace oriwen {
namespace fs = std::filesystem;

namespace {

// A rename refused because the file is busy is tried this often, this far
// apart (about a third of a second in all), before the file is rewritten in
// place.
constexpr int kRenameAttempts = 10;
constexpr std::chrono::milliseconds kRenameRetryDelay{35};

constexpr std::string_view kTemporaryMark = ".oriwen-save.";

std::string TemporaryPrefix(std::string_view fileName) {
  std::string prefix;
  prefix.reserve(fileName.size() + kTemporaryMark.size() + 1);
  prefix += '.';
  prefix.append(fileName);
  prefix.append(kTemporaryMark);
  return prefix;
}

// ".<file name>.oriwen-save.<process id>.<random>": hidden, recognisable, and
// naming the process that writes it, so that another save can tell a
// leftover of a killed save from a save still running.
std::string TemporaryName(std::string_view fileName, unsigned long processId) {
  static std::mt19937_64 random{std::random_device{}()};
  std::string name = TemporaryPrefix(fileName);
  name += std::to_string(processId);
  name += '.';
  name += std::to_string(random() % 1000000000000ULL);
  return name;
}

// The process id in a temporary file's name, or nothing when the name is not one.
std::optional<unsigned long> TemporaryOwner(std::string_view entryName, std::string_view fileName) {
  std::string prefix = TemporaryPrefix(fileName);
  if (!entryName.starts_with(prefix)) return std::nullopt;
  std::string_view rest = entryName.substr(prefix.size());
  std::size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size()) return std::nullopt;
  unsigned long id = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (i == dot) continue;
    if (c < '0' || c > '9') return std::nullopt;
    if (i < dot) {
      if (id > 100000000UL) return std::nullopt;
      id = id * 10 + static_cast<unsigned long>(c - '0');
    }
  }
  return id;
}

std::string Utf8Name(const fs::path& p) {
  std::u8string name = p.filename().u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace

bool IsSaveTemporary(std::string_view entryName, std::string_view fileName) {
  return TemporaryOwner(entryName, fileName).has_value();
}

fs::path ProfileFileStore::NativePath(std::string_view path) {
  std::string native(path);
#ifndef _WIN32
  if (std::size_t last = native.rfind('\\'); last != std::string::npos) native[last] = '/';
#endif
  return fs::path(std::u8string(native.begin(), native.end()));
}

#ifndef _WIN32
// ---------------------------------------------------------------- POSIX

FileCalls& StoreFileCalls() {
  static FileCalls calls{::read, ::write, ::fsync, ::rename};
  return calls;
}

namespace {

bool WriteFully(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = StoreFileCalls().write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file a chain of symbolic links ends at (the path itself when it is no
// link). A loop is left to fail when the file is opened.
fs::path FollowLinks(fs::path p) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    fs::path link = fs::read_symlink(p, ec);
    if (ec) return p;
    p = link.is_absolute() ? link : p.parent_path() / link;
  }
  return p;
}

bool ProcessIsGone(unsigned long id) {
  if (id == static_cast<unsigned long>(::getpid())) return true;  // saves here run one at a time
  if (id == 0 || id > 0x3FFFFFFFUL) return true;
  return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

void RemoveStaleTemporaries(const fs::path& dir, const std::string& fileName) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = Utf8Name(it->path());
    auto owner = TemporaryOwner(name, fileName);
    if (owner && ProcessIsGone(*owner)) ::unlink(it->path().c_str());
  }
}

void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot flush a directory; the rename is done either way.
  (void)StoreFileCalls().fsync(fd);
  ::close(fd);
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// The fallback when the file cannot be renamed over: the same bytes written
// into the file itself.
bool RewriteInPlace(const fs::path& target, std::string_view bytes) {
  int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteFully(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
            StoreFileCalls().fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace

FileRead ReadSettingsFile(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    bool missing = errno == ENOENT || errno == ENOTDIR;
    return {missing ? ReadOutcome::Missing : ReadOutcome::Unreadable, {}};
  }
  FileRead result{ReadOutcome::Unreadable, {}};
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
      static_cast<std::uintmax_t>(st.st_size) <= kMaxSettingsFileBytes) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    bool ok = true;
    for (;;) {
      ssize_t n = StoreFileCalls().read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
      if (bytes.size() > kMaxSettingsFileBytes) {  // grew while being read
        ok = false;
        break;
      }
    }
    if (ok) result = {ReadOutcome::Read, std::move(bytes)};
  }
  ::close(fd);
  return result;
}

bool ReplaceFileAtomically(const fs::path& file, std::string_view bytes) {
  try {
    fs::path target = FollowLinks(file);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    if (!DirectoryHasWriteBit(dir.string())) return false;
    struct stat old {};
    bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && !MayWriteFile(target.string())) return false;

    std::string fileName = Utf8Name(target);
    RemoveStaleTemporaries(dir, fileName);
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
      std::string name = TemporaryName(fileName, static_cast<unsigned long>(::getpid()));
      temp = dir / fs::path(std::u8string(name.begin(), name.end()));
      fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
      if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    bool ok = WriteFully(fd, bytes);
    bool inPlace = false;
    if (ok && exists) {
      struct stat mine {};
      if (::fstat(fd, &mine) != 0) ok = false;
      if (ok && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) &&
          ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        inPlace = true;  // a renamed copy would change the owner: keep the file itself
      }
      if (ok && ::fchmod(fd, old.st_mode & 07777) != 0) ok = false;
    } else if (ok) {
      ok = ::fchmod(fd, NewFileMode()) == 0;
    }
    ok = ok && StoreFileCalls().fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
      ::unlink(temp.c_str());
      return false;
    }
    if (!inPlace) {
      for (int attempt = 0;; ++attempt) {
        if (StoreFileCalls().rename(temp.c_str(), target.c_str()) == 0) {
          SyncDirectory(dir);
          return true;
        }
        if (errno != EBUSY || !exists) {
          ::unlink(temp.c_str());
          return false;
        }
        if (attempt + 1 == kRenameAttempts) break;
        std::this_thread::sleep_for(kRenameRetryDelay);
      }
    }
    bool rewritten = RewriteInPlace(target, bytes);
    ::unlink(temp.c_str());
    return rewritten;
  } catch (...) {
    return false;
  }
}

#else
// ---------------------------------------------------------------- Windows

namespace {

bool IsBusy(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_USER_MAPPED_FILE ||
         error == ERROR_ACCESS_DENIED;
}

bool WriteFully(HANDLE h, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

bool ProcessIsGone(unsigned long id) {
  if (id == GetCurrentProcessId()) return true;
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
  if (!h) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  bool gone = GetExitCodeProcess(h, &code) && code != STILL_ACTIVE;
  CloseHandle(h);
  return gone;
}

void RemoveStaleTemporaries(const fs::path& dir, const std::string& fileName) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    auto owner = TemporaryOwner(Utf8Name(it->path()), fileName);
    if (owner && ProcessIsGone(*owner)) DeleteFileW(it->path().c_str());
  }
}

bool RewriteInPlace(const fs::path& target, std::string_view bytes) {
  HANDLE h = CreateFileW(target.c_str(), GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteFully(h, bytes) && SetEndOfFile(h) && FlushFileBuffers(h);
  return CloseHandle(h) && ok;
}

}  // namespace

FileRead ReadSettingsFile(const fs::path& file) {
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {missing ? ReadOutcome::Missing : ReadOutcome::Unreadable, {}};
  }
  FileRead result{ReadOutcome::Unreadable, {}};
  LARGE_INTEGER size{};
  if (GetFileType(h) == FILE_TYPE_DISK && GetFileSizeEx(h, &size) && size.QuadPart >= 0 &&
      static_cast<std::uintmax_t>(size.QuadPart) <= kMaxSettingsFileBytes) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    bool ok = true;
    for (;;) {
      DWORD n = 0;
      if (!ReadFile(h, buffer, sizeof buffer, &n, nullptr)) {
        ok = false;
        break;
      }
      if (n == 0) break;
      bytes.append(buffer, n);
      if (bytes.size() > kMaxSettingsFileBytes) {
        ok = false;
        break;
      }
    }
    if (ok) result = {ReadOutcome::Read, std::move(bytes)};
  }
  CloseHandle(h);
  return result;
}

bool ReplaceFileAtomically(const fs::path& file, std::string_view bytes) {
  try {
    const fs::path& target = file;
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    DWORD attributes = GetFileAttributesW(target.c_str());
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) return false;
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND) return false;

    std::string fileName = Utf8Name(target);
    RemoveStaleTemporaries(dir, fileName);
    fs::path temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 20 && h == INVALID_HANDLE_VALUE; ++attempt) {
      std::string name = TemporaryName(fileName, GetCurrentProcessId());
      temp = dir / fs::path(std::u8string(name.begin(), name.end()));
      h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
      if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = WriteFully(h, bytes) && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    if (!ok) {
      DeleteFileW(temp.c_str());
      return false;
    }
    for (int attempt = 0;; ++attempt) {
      // ReplaceFileW keeps the replaced file's attributes (hidden, say),
      // security and streams; a new file is simply moved into place.
      BOOL done = exists ? ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                         : MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
      if (done) return true;
      DWORD error = GetLastError();
      if (!exists || !IsBusy(error)) {
        DeleteFileW(temp.c_str());
        return false;
      }
      if (attempt + 1 == kRenameAttempts) break;
      std::this_thread::sleep_for(kRenameRetryDelay);
    }
    bool rewritten = RewriteInPlace(target, bytes);
    DeleteFileW(temp.c_str());
    return rewritten;
  } catch (...) {
    return false;
  }
}

#endif

// ---------------------------------------------------------------- both

std::optional<std::string> ReadFileBytes(const fs::path& file) {
  try {
    FileRead read = ReadSettingsFile(file);
    if (read.outcome != ReadOutcome::Read) return std::nullopt;
    return std::move(read.bytes);
  } catch (...) {
    return std::nullopt;
  }
}

namespace {

// Text in the core's UTF-8 to the file's code page, and back.
std::string ToFile(std::string_view utf8, profile::Encoding encoding) {
  return encoding == profile::Encoding::Utf8 ? std::string(utf8) : Utf8ToGbk(utf8);
}

}  // namespace

std::string ProfileFileStore::ReadProfileString(std::string_view section, std::string_view key,
                                                std::string_view defaultText, std::string_view path,
                                                int bufferSize) {
  std::size_t limit = bufferSize > 0 ? static_cast<std::size_t>(bufferSize - 1) : 0;
  try {
    FileRead file = ReadSettingsFile(NativePath(path));
    std::optional<std::string> gbk;
    if (file.outcome == ReadOutcome::Read) {
      auto encoding = profile::EncodingOf(file.bytes);
      auto value = profile::Find(file.bytes, ToFile(section, encoding), ToFile(key, encoding));
      if (value) gbk = encoding == profile::Encoding::Utf8 ? Utf8ToGbk(*value) : *value;
    }
    if (!gbk) gbk = Utf8ToGbk(defaultText);
    return GbkToUtf8(profile::TruncateGbk(std::move(*gbk), limit));
  } catch (...) {
    try {
      return GbkToUtf8(profile::TruncateGbk(Utf8ToGbk(defaultText), limit));
    } catch (...) {
      return {};
    }
  }
}

std::vector<bool> ProfileFileStore::WriteEach(std::span<const ProfileWrite> writes,
                                              std::string_view path) {
  std::vector<bool> written(writes.size(), false);
  try {
    fs::path file = NativePath(path);
    FileRead current = ReadSettingsFile(file);
    if (current.outcome == ReadOutcome::Unreadable) return written;
    auto encoding = profile::EncodingOf(current.bytes);
    std::vector<profile::Entry> entries;
    std::vector<std::size_t> accepted;
    for (std::size_t i = 0; i < writes.size(); ++i) {
      profile::Entry e{ToFile(writes[i].section, encoding), ToFile(writes[i].key, encoding),
                       ToFile(writes[i].value, encoding)};
      if (!profile::CanWrite(e.section, e.key, e.value)) continue;
      entries.push_back(std::move(e));
      accepted.push_back(i);
    }
    if (entries.empty()) return written;
    if (!ReplaceFileAtomically(file, profile::WriteAll(current.bytes, entries))) return written;
    for (std::size_t i : accepted) written[i] = true;
  } catch (...) {
    std::fill(written.begin(), written.end(), false);
  }
  return written;
}

bool ProfileFileStore::WriteProfileStrings(std::span<const ProfileWrite> writes,
                                           std::string_view path) {
  std::vector<bool> written = WriteEach(writes, path);
  return std::find(written.begin(), written.end(), false) == written.end();
}

bool ProfileFileStore::WriteProfileString(std::string_view section, std::string_view key,
                                          std::string_view value, std::string_view path) {
  try {
    ProfileWrite one{std::string(section), std::string(key), std::string(value)};
    return WriteEach(std::span<const ProfileWrite>(&one, 1), path).front();
  } catch (...) {
    return false;
  }
}

std::optional<std::string> ProfileFileStore::ReadWholeFile(std::string_view path) {
  try {
    return ReadFileBytes(NativePath(path));
  } catch (...) {
    return std::nullopt;
  }
}

std::string ProfileFileStore::TextFromFileBytes(std::string_view bytes) { return GbkToUtf8(bytes); }

}  // namespace oriwen
