#pragma once
#include <cstdint>
#include <cstdio>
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

// Why a write failed, in the player's words (the system's own reasons are
// added where it gives one).
namespace save_reason {
inline constexpr std::string_view kTooLarge = "设置文件将超过 16 MB 的上限，程序无法再读取它";
inline constexpr std::string_view kUnreadable = "设置文件无法读取";
inline constexpr std::string_view kFileReadOnly = "文件是只读的";
inline constexpr std::string_view kDirectoryReadOnly = "文件夹是只读的";
inline constexpr std::string_view kNoCopy = "无法在旁边保存原文件的副本";
}  // namespace save_reason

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
//   another program holding it) is retried briefly; then, and when the new
//   file could not be given the old owner, the file is rewritten in place,
//   as safely: a full copy of the old file is put beside it and flushed
//   first (when it cannot be, the file stays untouched), and removed once
//   the new content is on disk. A copy found at the first use of a file
//   after a killed save is written back. Temporary files that a killed
//   save left are removed by the next save.
// - A text the store would refuse to read (over kMaxSettingsFileBytes) is
//   never written.
// - Every failed write is remembered, with its reason, until it is taken.
// - A file or directory that may not be written (see write_permission.h)
//   is left unchanged and the write fails.
class ProfileFileStore : public SettingsStorePort {
 public:
  std::string ReadProfileString(std::string_view section, std::string_view key,
                                std::string_view defaultText, std::string_view path,
                                int bufferSize) override;
  std::vector<std::string> ReadProfileStrings(std::span<const ProfileRead> reads,
                                              std::string_view path, int bufferSize) override;
  bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                          std::string_view path) override;
  bool WriteProfileStrings(std::span<const ProfileWrite> writes, std::string_view path) override;
  std::optional<std::string> ReadWholeFile(std::string_view path) override;
  std::string TextFromFileBytes(std::string_view bytes) override;
  std::vector<WriteFailure> TakeWriteFailures() override;

  // The batch write, with whether each value was written.
  std::vector<bool> WriteEach(std::span<const ProfileWrite> writes, std::string_view path);

  // The file a program path (UTF-8) names on this system. The program puts
  // "\" before the file name; on Linux only the last "\" is a separator, so
  // a backslash inside a directory name stays part of the name.
  static std::filesystem::path NativePath(std::string_view path);

  // Where failed writes are also told as they are taken (standard error on
  // Linux), or nowhere.
  std::FILE* failureEcho = nullptr;

 private:
  // Writes back what a killed save left, once per file and run.
  void RestoreOnFirstUse(const std::filesystem::path& file);
  void Failed(const std::filesystem::path& file, std::string reason);

  std::vector<std::filesystem::path> restored_;
  std::vector<WriteFailure> failures_;
};

// Whole-file helpers on native paths.
enum class ReadOutcome { Read, Missing, Unreadable, TooLarge };
struct FileRead {
  ReadOutcome outcome = ReadOutcome::Missing;
  std::string bytes;
};
FileRead ReadSettingsFile(const std::filesystem::path& file);
// The bytes of a file that could be read, else nothing.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);
// Replaces the file's content as described above; false, with the reason in
// `why`, when it is left as it was.
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                           std::string* why = nullptr);
// Writes back the copy an interrupted rewrite in place kept beside the file,
// if there is one.
void RestoreInterruptedSave(const std::filesystem::path& file);
// The name of that copy, beside a file of the name `fileName`.
std::string SaveCopyName(std::string_view fileName);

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
