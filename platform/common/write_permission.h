#pragma once
// The one rule for where the program may save its settings, shared by the
// settings store and by the Linux program's choice of its directory:
// - a file or directory without any write bit (u, g or o) was made
//   read-only on purpose and is never written, not even by root (as
//   Windows' read-only attribute holds for administrators too);
// - otherwise the system decides, by trying the real operation: an existing
//   file must open for writing, and a directory must let a new file be
//   created in it (a probe file, created exclusively and removed at once).
// So root and ordinary users, read-only mounts, ACLs and files owned by
// others all get the answer the save itself would get.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace oriwen {

inline bool HasWriteBit(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }

// Whether an existing regular file may be changed.
inline bool MayWriteFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !HasWriteBit(st.st_mode)) {
    return false;
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Whether the directory itself (not yet the system) allows writing.
inline bool DirectoryHasWriteBit(const std::string& dir) {
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && HasWriteBit(st.st_mode);
}

// Whether new files (the settings file, its temporary copy) may be created
// in the directory.
inline bool MayCreateFilesIn(const std::string& dir) {
  if (!DirectoryHasWriteBit(dir)) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string probe =
        dir + "/.oriwen-probe." + std::to_string(::getpid()) + "." + std::to_string(attempt);
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace oriwen
#endif
