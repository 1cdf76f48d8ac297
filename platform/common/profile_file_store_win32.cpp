// The settings store's file operations on Windows.
#include <windows.h>
#undef WriteProfileString

#include <algorithm>
#include <thread>

#include "platform/common/profile_file_store.h"
#include "platform/common/save_names.h"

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

}  // namespace oriwen
