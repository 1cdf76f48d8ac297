#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/process_port.h"

namespace oriwen::linux_shell {

// Where the program keeps its files: the executable's directory when the
// settings store may save there (platform/common/write_permission.h), otherwise
// $XDG_CONFIG_HOME/oriwen (~/.config/oriwen).
std::string ChooseProgramDirectory(const std::string& executableDirectory, bool writable,
                                   const std::optional<std::string>& xdgConfigHome,
                                   const std::optional<std::string>& home);

// When the program keeps its files elsewhere than beside the executable
// (the executable's directory is not writable), a settings file beside the
// executable holds the player's settings: the first start elsewhere begins
// from a copy of it. An existing settings file in `chosenDirectory` is
// never replaced. True when a copy was made.
bool StartFromSettingsBesideProgram(const std::string& executableDirectory,
                                    const std::string& chosenDirectory);
// Likewise the instrument names' translation, which the lists read from the
// program's directory: where it has none, the first start copies the one
// beside the executable or the installed one (../share/oriwen from the
// executable).
bool StartFromInstalledInstrumentNames(const std::string& executableDirectory,
                                       const std::string& chosenDirectory);

// The process on Linux. The single-instance token is an exclusive lock
// (flock) on a file of the user's runtime directory: the kernel drops it
// with the process, so a crashed instance never leaves it behind.
class LinuxProcess : public ProcessPort {
 public:
  LinuxProcess();
  ~LinuxProcess() override;
  LinuxProcess(const LinuxProcess&) = delete;
  LinuxProcess& operator=(const LinuxProcess&) = delete;

  TokenHandle OpenSingleInstanceToken(std::string_view name) override;
  TokenHandle CreateSingleInstanceToken(std::string_view name) override;
  void CloseToken(TokenHandle token) override;
  int OsMajorVersion() override { return 0; }  // no glass on Linux
  std::string ProgramDirectory() override;
  std::string ProgramFile() override;
  void EndProcess(int exitCode) override;
  void EndMessageLoop() override;
  // Runs the file with no arguments, detached: it is no child of ours to
  // wait for. False when it cannot be run.
  bool StartProgram(std::string_view file) override;

  // The lock file of a token name ($XDG_RUNTIME_DIR, else /tmp/oriwen-UID).
  static std::string LockFilePath(std::string_view name);

  bool ended = false;
  int exitCode = 0;
  // Called by EndProcess, so that a running event loop stops.
  std::function<void(int)> onEnd;
  bool loopEnded = false;
  // Called by EndMessageLoop: the loop ends once the current event is handled.
  std::function<void()> onEndLoop;

 private:
  std::map<TokenHandle, int> files_;      // handle -> descriptor
  std::map<std::string, int> freeLocks_;  // locks taken while looking
  TokenHandle next_ = 1;
  std::string programDirectory_;
};

}  // namespace oriwen::linux_shell
