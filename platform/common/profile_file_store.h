#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/settings_store_port.h"

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace oriwen {

// The largest file the store reads: 16 MiB, some ten thousand times a real
// settings file (a few KB). A larger file, and anything that is not a
// regular file (a directory, a FIFO, a device), reads as unreadable.
inline constexpr std::uintmax_t kMaxSettingsFileBytes = 16u * 1024u * 1024u;

// The settings store on real files: the private-profile rules on the file's
// bytes (GBK, or UTF-8 after a UTF-8 mark). No exception leaves it.
// - Reading: a missing or unreadable file gives the defaults.
// - Writing: the file is read first; when that fails the write fails and
//   nothing changes. The new text replaces the file in one step: a
//   temporary file in the same directory, created exclusively, written and
//   flushed to disk, given the old file's mode and owner, then renamed over
//   it (on Windows ReplaceFileW, which keeps the file's attributes), and the
//   directory flushed. A symbolic link is followed: its target is replaced.
//   A rename that keeps failing because the file is busy (a bind mount,
//   another program holding it) is retried briefly, then the file is
//   rewritten in place. Temporary files that a killed save left are
//   removed by the next save.
// - A file or directory that may not be written (see write_permission.h)
//   is left unchanged and the write fails.
class ProfileFileStore : public SettingsStorePort {
 public:
  std::string ReadProfileString(std::string_view section, std::string_view key,
                                std::string_view defaultText, std::string_view path,
                                int bufferSize) override;
  bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                          std::string_view path) override;
  bool WriteProfileStrings(std::span<const ProfileWrite> writes, std::string_view path) override;
  std::optional<std::string> ReadWholeFile(std::string_view path) override;
  std::string TextFromFileBytes(std::string_view bytes) override;

  // The batch write, with whether each value was written.
  std::vector<bool> WriteEach(std::span<const ProfileWrite> writes, std::string_view path);

  // The file a program path (UTF-8) names on this system. The program puts
  // "\" before the file name; on Linux only the last "\" is a separator, so
  // a backslash inside a directory name stays part of the name.
  static std::filesystem::path NativePath(std::string_view path);
};

// Whole-file helpers on native paths.
enum class ReadOutcome { Read, Missing, Unreadable };
struct FileRead {
  ReadOutcome outcome = ReadOutcome::Missing;
  std::string bytes;
};
FileRead ReadSettingsFile(const std::filesystem::path& file);
// The bytes of a file that could be read, else nothing.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);
// Replaces the file's content as described above; false when it is left as
// it was (or, after a failed rewrite in place, may be damaged).
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Whether a directory entry is a temporary file of a save of `fileName`.
bool IsSaveTemporary(std::string_view entryName, std::string_view fileName);

#ifndef _WIN32
// The system calls the store makes where faults matter, replaceable so that
// tests can inject read errors, a full disk or a busy file.
struct FileCalls {
  ssize_t (*read)(int fd, void* buffer, std::size_t size);
  ssize_t (*write)(int fd, const void* buffer, std::size_t size);
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
};
FileCalls& StoreFileCalls();
#endif

}  // namespace oriwen
