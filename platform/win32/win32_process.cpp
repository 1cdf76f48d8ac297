// The process: the single-instance token, the OS version, the program's
// file and directory, ending it, starting another program.
#include "platform/win32/win32_process.h"

#include "platform/common/gbk_codec.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_text.h"

namespace oriwen::win32 {

TokenHandle Win32Process::Keep(HANDLE handle) {
  if (!handle) return kNoToken;
  TokenHandle token = next_++;
  handles_[token] = handle;
  return token;
}

TokenHandle Win32Process::OpenSingleInstanceToken(std::string_view name) {
  std::string gbk = Utf8ToGbk(name);
  return Keep(OpenEventA(EVENT_ALL_ACCESS, FALSE, gbk.c_str()));
}

TokenHandle Win32Process::CreateSingleInstanceToken(std::string_view name) {
  std::string gbk = Utf8ToGbk(name);
  return Keep(CreateEventA(nullptr, FALSE, FALSE, gbk.c_str()));
}

void Win32Process::CloseToken(TokenHandle token) {
  auto it = handles_.find(token);
  if (it == handles_.end()) return;
  CloseHandle(it->second);
  handles_.erase(it);
}

int Win32Process::OsMajorVersion() {
  OSVERSIONINFOA info{};
  static_assert(sizeof info == 148);
  info.dwOSVersionInfoSize = sizeof info;
  GetVersionExA(&info);  // on failure the version stays 0
  return static_cast<int>(info.dwMajorVersion);
}

std::string Win32Process::ProgramFile() {
  // The wide name, so that a directory outside code page 936 still works.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return WideToUtf8(path);
    }
    path.resize(path.size() * 2);
  }
}

std::string Win32Process::ProgramDirectory() {
  std::string file = ProgramFile();
  std::size_t slash = file.find_last_of('\\');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

void Win32Process::EndProcess(int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }

void Win32Process::EndMessageLoop() { PostQuitMessage(0); }

bool Win32Process::StartProgram(std::string_view file) {
  std::wstring path = Utf8ToWide(file);
  if (path.empty()) return false;
  // The command line is the quoted file name; CreateProcessW may write to it.
  std::wstring commandLine = L"\"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &started)) {
    return false;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

}  // namespace oriwen::win32
