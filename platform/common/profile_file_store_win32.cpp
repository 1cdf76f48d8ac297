// The settings store's file operations on Windows.
#include <windows.h>
#undef WriteProfileString

#include <algorithm>
#include <string>
#include <thread>

#include "platform/common/profile_file_store.h"
#include "platform/common/save_names.h"
#include "platform/common/win32_file_writes.h"

namespace oriwen {
namespace fs = std::filesystem;
using namespace save_names;

namespace {

bool IsBusy(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_USER_MAPPED_FILE ||
         error == ERROR_ACCESS_DENIED;
}

bool WriteFully(HANDLE h, std::string_view bytes) {
  return WriteWholeBuffer(h, bytes.data(), bytes.size());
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

// Why a system call failed, in the player's words and the system's number.
std::string SystemReason(DWORD error) {
  std::string words;
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: words = "磁盘已满"; break;
    case ERROR_ACCESS_DENIED: words = "没有写入的权限"; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: words = "文件正被其他程序占用"; break;
    case ERROR_WRITE_PROTECT: words = "磁盘有写保护"; break;
    default: words = "写入失败"; break;
  }
  return words + " (错误 " + std::to_string(error) + ")";
}

void SetReason(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
}

bool Exists(const fs::path& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The bytes written into an open file from its start, cut to their length
// and flushed.
bool WriteInto(HANDLE h, std::string_view bytes, std::string* why) {
  LARGE_INTEGER start{};
  bool ok = SetFilePointerEx(h, start, nullptr, FILE_BEGIN) && WriteFully(h, bytes) &&
            SetEndOfFile(h) && FlushFileBuffers(h);
  if (!ok) SetReason(why, SystemReason(GetLastError()));
  return ok;
}

HANDLE OpenForRewrite(const fs::path& target, std::string* why) {
  HANDLE h = CreateFileW(target.c_str(), GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) SetReason(why, SystemReason(GetLastError()));
  return h;
}

// The bytes written into the file itself.
bool RewriteInPlace(const fs::path& target, std::string_view bytes, std::string* why) {
  HANDLE h = OpenForRewrite(target, why);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteInto(h, bytes, why);
  return CloseHandle(h) && ok;
}

// A new file in the directory with a temporary name, created exclusively.
HANDLE CreateTemporary(const fs::path& dir, const std::string& fileName, fs::path& temp) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    temp = InDirectory(dir, TemporaryName(fileName, GetCurrentProcessId()));
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// Puts a full copy of `old` beside the file under the copy's name, on disk
// before this returns: written to a temporary file and flushed, then
// moved, so that a copy of that name is always whole.
bool KeepCopy(const fs::path& dir, const std::string& fileName, std::string_view old,
              std::string* why) {
  fs::path temp;
  HANDLE h = CreateTemporary(dir, fileName, temp);
  if (h == INVALID_HANDLE_VALUE) {
    SetReason(why, std::string(save_reason::kNoCopy) + ": " + SystemReason(GetLastError()));
    return false;
  }
  bool ok = WriteFully(h, old) && FlushFileBuffers(h);
  DWORD error = GetLastError();
  ok = CloseHandle(h) && ok;
  fs::path copy = InDirectory(dir, SaveCopyName(fileName));
  if (ok && !MoveFileExW(temp.c_str(), copy.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
    ok = false;
  }
  if (!ok) {
    DeleteFileW(temp.c_str());
    SetReason(why, std::string(save_reason::kNoCopy) + ": " + SystemReason(error));
  }
  return ok;
}

// The fallback when the file cannot be replaced: the new bytes written into
// the file itself, never without a whole copy of the old file on disk
// beside it. A failed rewrite puts the old bytes back; the copy stays until
// they are, for the next start to restore.
bool RewriteInPlaceSafely(const fs::path& target, const fs::path& dir, const std::string& fileName,
                          std::string_view bytes, std::string* why) {
  // Opened first: a file locked against writing gets no copy to clean up.
  HANDLE h = OpenForRewrite(target, why);
  if (h == INVALID_HANDLE_VALUE) return false;
  FileRead old = ReadSettingsFile(target);
  if (old.outcome != ReadOutcome::Read) {
    CloseHandle(h);
    SetReason(why, std::string(save_reason::kUnreadable));
    return false;
  }
  if (!KeepCopy(dir, fileName, old.bytes, why)) {
    CloseHandle(h);
    return false;
  }
  bool written = WriteInto(h, bytes, why);
  bool whole = written || WriteInto(h, old.bytes, nullptr);
  CloseHandle(h);
  if (whole) DeleteFileW(InDirectory(dir, SaveCopyName(fileName)).c_str());
  return written;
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
  bool regular = GetFileType(h) == FILE_TYPE_DISK && GetFileSizeEx(h, &size) && size.QuadPart >= 0;
  if (regular && static_cast<std::uintmax_t>(size.QuadPart) > kMaxSettingsFileBytes) {
    result.outcome = ReadOutcome::TooLarge;
  } else if (regular) {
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

bool ReplaceFileAtomically(const fs::path& file, std::string_view bytes, std::string* why) {
  try {
    const fs::path& target = file;
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    DWORD attributes = GetFileAttributesW(target.c_str());
    bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
      SetReason(why, std::string(save_reason::kFileReadOnly));
      return false;
    }
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND) {
      SetReason(why, SystemReason(GetLastError()));
      return false;
    }

    std::string fileName = Utf8Name(target);
    RemoveStaleTemporaries(dir, fileName);
    fs::path temp;
    HANDLE h = CreateTemporary(dir, fileName, temp);
    if (h == INVALID_HANDLE_VALUE) {
      SetReason(why, SystemReason(GetLastError()));
      return false;
    }
    bool ok = WriteFully(h, bytes) && FlushFileBuffers(h);
    DWORD error = GetLastError();
    ok = CloseHandle(h) && ok;
    if (!ok) {
      DeleteFileW(temp.c_str());
      SetReason(why, SystemReason(error));
      return false;
    }
    // The replaced file is moved to the copy's name (ReplaceFileW's backup)
    // and removed once the new file is in place. Without a backup name some
    // systems move it to a temporary file of their own, which a busy file
    // leaves behind; with one, a kill between the two moves leaves the old
    // file where the next start looks for it.
    fs::path copy = InDirectory(dir, SaveCopyName(fileName));
    for (int attempt = 0;; ++attempt) {
      // ReplaceFileW keeps the replaced file's attributes (hidden, say),
      // security and streams; a new file is simply moved into place.
      BOOL done = exists ? ReplaceFileW(target.c_str(), temp.c_str(), copy.c_str(),
                                        REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                         : MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
      error = GetLastError();
      if (done) {
        if (exists) DeleteFileW(copy.c_str());
        return true;
      }
      // The old file already moved to the copy's name: it goes back.
      if (exists && !Exists(target) && Exists(copy)) {
        MoveFileExW(copy.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
      }
      if (!exists || !IsBusy(error)) {
        DeleteFileW(temp.c_str());
        SetReason(why, SystemReason(error));
        return false;
      }
      if (attempt + 1 == kRenameAttempts) break;
      std::this_thread::sleep_for(kRenameRetryDelay);
    }
    // The new text is in memory: its temporary file goes first, leaving
    // room for the copy of the old one on a nearly full disk.
    DeleteFileW(temp.c_str());
    return RewriteInPlaceSafely(target, dir, fileName, bytes, why);
  } catch (...) {
    SetReason(why, "写入失败");
    return false;
  }
}

void RestoreInterruptedSave(const fs::path& file) {
  try {
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    fs::path copy = InDirectory(dir, SaveCopyName(Utf8Name(file)));
    DWORD attributes = GetFileAttributesW(copy.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    FileRead kept = ReadSettingsFile(copy);
    if (kept.outcome != ReadOutcome::Read) return;
    bool restored = Exists(file) ? RewriteInPlace(file, kept.bytes, nullptr)
                                 : MoveFileExW(copy.c_str(), file.c_str(), MOVEFILE_WRITE_THROUGH);
    if (restored) DeleteFileW(copy.c_str());
  } catch (...) {
  }
}

}  // namespace oriwen
