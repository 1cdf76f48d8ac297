// The settings store's file operations on POSIX systems.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/common/profile_file_store.h"
#include "platform/common/save_names.h"
#include "platform/common/write_permission.h"

namespace oriwen {
namespace fs = std::filesystem;
using namespace save_names;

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

}  // namespace oriwen
