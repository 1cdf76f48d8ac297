// The settings store's file operations on POSIX systems.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// Why a system call failed, in the player's words and the system's.
std::string SystemReason(int error) {
  std::string words;
  switch (error) {
    case ENOSPC:
    case EDQUOT: words = "磁盘已满"; break;
    case EACCES:
    case EPERM: words = "没有写入的权限"; break;
    case EROFS: words = "文件系统是只读的"; break;
    case EBUSY:
    case ETXTBSY: words = "文件正被占用"; break;
    default: words = "写入失败"; break;
  }
  return words + " (" + std::strerror(error) + ")";
}

void SetReason(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
}

// The bytes written into an open file from its start, cut to their length
// and flushed.
bool WriteInto(int fd, std::string_view bytes, std::string* why) {
  bool ok = ::lseek(fd, 0, SEEK_SET) == 0 && WriteFully(fd, bytes) &&
            ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
            StoreFileCalls().fsync(fd) == 0;
  if (!ok) SetReason(why, SystemReason(errno));
  return ok;
}

int OpenForRewrite(const fs::path& target, std::string* why) {
  int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) SetReason(why, SystemReason(errno));
  return fd;
}

// The bytes written into the file itself.
bool RewriteInPlace(const fs::path& target, std::string_view bytes, std::string* why) {
  int fd = OpenForRewrite(target, why);
  if (fd < 0) return false;
  bool ok = WriteInto(fd, bytes, why);
  return ::close(fd) == 0 && ok;
}

// A new file in the directory with a temporary name, created exclusively.
int CreateTemporary(const fs::path& dir, const std::string& fileName, fs::path& temp) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    temp = InDirectory(dir, TemporaryName(fileName, static_cast<unsigned long>(::getpid())));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Puts a full copy of `old` beside the file under the copy's name, on disk
// before this returns: written to a temporary file and flushed, then
// renamed, so that a copy of that name is always whole.
bool KeepCopy(const fs::path& dir, const std::string& fileName, std::string_view old,
              std::string* why) {
  fs::path temp;
  int fd = CreateTemporary(dir, fileName, temp);
  if (fd < 0) {
    SetReason(why, std::string(save_reason::kNoCopy) + ": " + SystemReason(errno));
    return false;
  }
  bool ok = WriteFully(fd, old) && StoreFileCalls().fsync(fd) == 0;
  int error = errno;
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), InDirectory(dir, SaveCopyName(fileName)).c_str()) != 0) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    SetReason(why, std::string(save_reason::kNoCopy) + ": " + SystemReason(error));
    return false;
  }
  SyncDirectory(dir);
  return true;
}

// The fallback when the file cannot be renamed over: the new bytes written
// into the file itself, never without a whole copy of the old file on disk
// beside it. A failed rewrite puts the old bytes back; the copy stays until
// they are, for the next start to restore.
bool RewriteInPlaceSafely(const fs::path& target, const fs::path& dir, const std::string& fileName,
                          std::string_view bytes, std::string* why) {
  // Opened first: a file that cannot be written gets no copy to clean up.
  int fd = OpenForRewrite(target, why);
  if (fd < 0) return false;
  FileRead old = ReadSettingsFile(target);
  if (old.outcome != ReadOutcome::Read) {
    ::close(fd);
    SetReason(why, std::string(save_reason::kUnreadable));
    return false;
  }
  if (!KeepCopy(dir, fileName, old.bytes, why)) {
    ::close(fd);
    return false;
  }
  bool written = WriteInto(fd, bytes, why);
  bool whole = written || WriteInto(fd, old.bytes, nullptr);
  ::close(fd);
  if (whole) {
    ::unlink(InDirectory(dir, SaveCopyName(fileName)).c_str());
    SyncDirectory(dir);
  }
  return written;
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
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0;
  if (regular && static_cast<std::uintmax_t>(st.st_size) > kMaxSettingsFileBytes) {
    result.outcome = ReadOutcome::TooLarge;
  } else if (regular) {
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

bool ReplaceFileAtomically(const fs::path& file, std::string_view bytes, std::string* why) {
  try {
    fs::path target = FollowLinks(file);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    if (!DirectoryHasWriteBit(dir.string())) {
      SetReason(why, std::string(save_reason::kDirectoryReadOnly));
      return false;
    }
    struct stat old {};
    bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
      SetReason(why, SystemReason(errno));
      return false;
    }
    if (exists && !MayWriteFile(target.string())) {
      SetReason(why, S_ISREG(old.st_mode) && !HasWriteBit(old.st_mode)
                         ? std::string(save_reason::kFileReadOnly)
                         : SystemReason(errno));
      return false;
    }

    std::string fileName = Utf8Name(target);
    RemoveStaleTemporaries(dir, fileName);
    fs::path temp;
    int fd = CreateTemporary(dir, fileName, temp);
    if (fd < 0) {
      SetReason(why, SystemReason(errno));
      return false;
    }

    bool ok = WriteFully(fd, bytes);
    int error = errno;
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
    if (ok && StoreFileCalls().fsync(fd) != 0) ok = false;
    if (!ok) error = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
      ::unlink(temp.c_str());
      SetReason(why, SystemReason(error));
      return false;
    }
    if (!inPlace) {
      for (int attempt = 0;; ++attempt) {
        if (StoreFileCalls().rename(temp.c_str(), target.c_str()) == 0) {
          SyncDirectory(dir);
          return true;
        }
        if (errno != EBUSY || !exists) {
          SetReason(why, SystemReason(errno));
          ::unlink(temp.c_str());
          return false;
        }
        if (attempt + 1 == kRenameAttempts) break;
        std::this_thread::sleep_for(kRenameRetryDelay);
      }
    }
    // The new text is in memory: its temporary file goes first, leaving
    // room for the copy of the old one on a nearly full disk.
    ::unlink(temp.c_str());
    return RewriteInPlaceSafely(target, dir, fileName, bytes, why);
  } catch (...) {
    SetReason(why, "写入失败");
    return false;
  }
}

void RestoreInterruptedSave(const fs::path& file) {
  try {
    fs::path target = FollowLinks(file);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    fs::path copy = InDirectory(dir, SaveCopyName(Utf8Name(target)));
    struct stat st {};
    if (::lstat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    FileRead kept = ReadSettingsFile(copy);
    if (kept.outcome != ReadOutcome::Read) return;
    bool restored = ::access(target.c_str(), F_OK) == 0
                        ? RewriteInPlace(target, kept.bytes, nullptr)
                        : ::rename(copy.c_str(), target.c_str()) == 0;
    if (!restored) return;
    ::unlink(copy.c_str());
    SyncDirectory(dir);
  } catch (...) {
  }
}

}  // namespace oriwen
