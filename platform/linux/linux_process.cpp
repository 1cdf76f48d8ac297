#include "platform/linux/linux_process.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "note_engine/instrument_catalogue.h"
#include "platform/common/profile_file_store.h"
#include "platform/common/write_permission.h"

namespace oriwen::linux_shell {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::string ExecutablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

int OpenLockFile(std::string_view name) {
  std::string path = LinuxProcess::LockFilePath(name);
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

// Copies the first of `sources` that can be read to `copy`, unless `copy`
// exists (the player's own file is never replaced). True when a copy was made.
bool CopyWhereMissing(const fs::path& copy, std::initializer_list<fs::path> sources) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(copy, ec))) return false;
  for (const fs::path& source : sources) {
    if (auto bytes = ReadFileBytes(source)) return ReplaceFileAtomically(copy, *bytes);
  }
  return false;
}

}  // namespace

std::string ChooseProgramDirectory(const std::string& executableDirectory, bool writable,
                                   const std::optional<std::string>& xdgConfigHome,
                                   const std::optional<std::string>& home) {
  if (writable && !executableDirectory.empty()) return executableDirectory;
  if (xdgConfigHome && !xdgConfigHome->empty() && (*xdgConfigHome)[0] == '/') {
    return *xdgConfigHome + "/oriwen";
  }
  return home.value_or("") + "/.config/oriwen";
}

bool StartFromSettingsBesideProgram(const std::string& executableDirectory,
                                    const std::string& chosenDirectory) {
  if (executableDirectory.empty() || executableDirectory == chosenDirectory) return false;
  const fs::path name = fs::u8path("电子琴设置.ini");
  return CopyWhereMissing(fs::path(chosenDirectory) / name, {fs::path(executableDirectory) / name});
}

bool StartFromInstalledInstrumentNames(const std::string& executableDirectory,
                                       const std::string& chosenDirectory) {
  // Also where the program keeps its files beside the executable: an
  // installed program run with the right to write there.
  if (executableDirectory.empty()) return false;
  const fs::path name = fs::u8path(std::string(kInstrumentTranslationFileName));
  const fs::path executable(executableDirectory);
  return CopyWhereMissing(fs::path(chosenDirectory) / name,
                          {executable / name, executable.parent_path() / "share" / "oriwen" / name});
}

LinuxProcess::LinuxProcess() = default;

LinuxProcess::~LinuxProcess() {
  for (auto& [handle, fd] : files_) ::close(fd);
  for (auto& [name, fd] : freeLocks_) ::close(fd);
}

std::string LinuxProcess::LockFilePath(std::string_view name) {
  std::string dir = Env("XDG_RUNTIME_DIR").value_or("/tmp/oriwen-" + std::to_string(::getuid()));
  return dir + "/" + std::string(name) + ".lock";
}

TokenHandle LinuxProcess::OpenSingleInstanceToken(std::string_view name) {
  int fd = OpenLockFile(name);
  if (fd < 0) return kNoToken;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // Nobody holds it. Keep the lock for CreateSingleInstanceToken, so that
    // no other instance can slip in between the two calls.
    auto [it, fresh] = freeLocks_.emplace(std::string(name), fd);
    if (!fresh) ::close(fd);
    return kNoToken;
  }
  TokenHandle handle = next_++;
  files_[handle] = fd;  // an open file without the lock stands for the other's token
  return handle;
}

TokenHandle LinuxProcess::CreateSingleInstanceToken(std::string_view name) {
  int fd = -1;
  if (auto it = freeLocks_.find(std::string(name)); it != freeLocks_.end()) {
    fd = it->second;
    freeLocks_.erase(it);
  } else {
    fd = OpenLockFile(name);
    if (fd < 0) return kNoToken;
    ::flock(fd, LOCK_EX | LOCK_NB);  // as on Windows, the result is not looked at
  }
  TokenHandle handle = next_++;
  files_[handle] = fd;
  return handle;
}

void LinuxProcess::CloseToken(TokenHandle token) {
  auto it = files_.find(token);
  if (it == files_.end()) return;
  ::close(it->second);  // closing the file drops its lock
  files_.erase(it);
}

std::string LinuxProcess::ProgramDirectory() {
  if (programDirectory_.empty()) {
    std::string dir = fs::path(ExecutablePath()).parent_path().string();
    // The settings store's own rule: what it would refuse is not chosen.
    bool writable = !dir.empty() && MayCreateFilesIn(dir);
    programDirectory_ = ChooseProgramDirectory(dir, writable, Env("XDG_CONFIG_HOME"), Env("HOME"));
    std::error_code ec;
    fs::create_directories(programDirectory_, ec);
    StartFromSettingsBesideProgram(dir, programDirectory_);
    StartFromInstalledInstrumentNames(dir, programDirectory_);
  }
  return programDirectory_;
}

std::string LinuxProcess::ProgramFile() { return ExecutablePath(); }

void LinuxProcess::EndProcess(int code) {
  ended = true;
  exitCode = code;
  if (onEnd) onEnd(code);
}

void LinuxProcess::EndMessageLoop() {
  loopEnded = true;
  if (onEndLoop) onEndLoop();
}

bool LinuxProcess::StartProgram(std::string_view file) {
  std::string path(file);
  if (path.empty()) return false;
  // The grandchild runs the program; the child ends at once and is reaped
  // here, so that nothing is left to wait for. A pipe closed on exec tells
  // whether the program could be run.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      char* const argv[] = {path.data(), nullptr};
      ::execv(path.c_str(), argv);
      int error = errno;
      ssize_t ignored = ::write(report[1], &error, sizeof error);
      static_cast<void>(ignored);
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace oriwen::linux_shell
