#pragma once
// Helpers for the settings store's fault tests: running a piece of a test as
// an ordinary user, and faults injected into the store's system calls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/common/profile_file_store.h"

namespace oriwen::testing {

inline constexpr uid_t kNobody = 65534;

// Runs `body` as user and group 65534 in a child process; the child's exit
// code is what body returns (true: 0). Without root, body runs right here,
// since the tests then already run as an ordinary user.
inline bool RunAsOrdinaryUser(const std::function<bool()>& body) {
  if (::geteuid() != 0) return body();
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Gives a path to the ordinary user of RunAsOrdinaryUser (when running as root).
inline void GiveToOrdinaryUser(const std::filesystem::path& p) {
  if (::geteuid() == 0) (void)::chown(p.c_str(), kNobody, kNobody);
}

// Replaces some of the store's system calls for the life of the object.
struct InjectedFaults {
  InjectedFaults() : saved(StoreFileCalls()) {}
  ~InjectedFaults() { StoreFileCalls() = saved; }
  InjectedFaults(const InjectedFaults&) = delete;
  InjectedFaults& operator=(const InjectedFaults&) = delete;

  static ssize_t FailingRead(int, void*, std::size_t) {
    errno = EIO;
    return -1;
  }
  // Reads that work `readsBeforeError` times, then fail.
  static inline int readsBeforeError = 0;
  static ssize_t ReadThenFail(int fd, void* buffer, std::size_t size) {
    if (readsBeforeError-- > 0) return ::read(fd, buffer, size);
    errno = EIO;
    return -1;
  }
  // A disk with room for `writeRoom` more bytes.
  static inline std::size_t writeRoom = 0;
  static ssize_t FullDiskWrite(int fd, const void* buffer, std::size_t size) {
    if (writeRoom == 0) {
      errno = ENOSPC;
      return -1;
    }
    std::size_t n = std::min(size, writeRoom);
    writeRoom -= n;
    return ::write(fd, buffer, n);
  }
  // Writes that work, but for call number `failingWrite` (from 1), which
  // finds the disk full.
  static inline int failingWrite = 0;
  static ssize_t OneFullDiskWrite(int fd, const void* buffer, std::size_t size) {
    if (--failingWrite == 0) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, buffer, size);
  }
  static int FailingFsync(int) {
    errno = EIO;
    return -1;
  }
  // Renames refused as busy `busyRenames` times, then done.
  static inline int busyRenames = 0;
  static int BusyRename(const char* from, const char* to) {
    if (busyRenames > 0) {
      --busyRenames;
      errno = EBUSY;
      return -1;
    }
    return ::rename(from, to);
  }

  FileCalls saved;
};

}  // namespace oriwen::testing
