#pragma once
#include <deque>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/headless/headless_platform.h"

namespace oriwen::headless {

// Runs the real program on the headless platform from a line script and
// writes every observable effect to `out`, one a line. The protocol is in
// docs/driver-protocol.md.
class Driver {
 public:
  explicit Driver(std::ostream& out);
  ~Driver();

  // One script line; false when the line could not be understood (an
  // `error` line says why, and the script goes on).
  bool RunLine(const std::string& line);
  // Every line of a script; the number of lines that failed.
  int RunScript(std::istream& in);

  Program* program() { return program_.get(); }
  Platform* platform() { return platform_.get(); }
  Machine& machine() { return machine_; }

  // The words of a command line after the command, and its key=value options.
  struct Args {
    std::string command;
    std::string text;                            // everything after the command
    std::vector<std::string> words;              // words without '='
    std::map<std::string, std::string> options;  // key=value words (a bare flag is "1")
  };
  using Run = bool (Driver::*)(const Args&);
  struct Command {
    std::string_view name;
    bool needsProgram;  // only while the program runs
    Run run;
  };

 private:
  // Every command, by area.
  static std::span<const Command> ProgramCommands();
  static std::span<const Command> KeyCommands();
  static std::span<const Command> ControlCommands();
  static std::span<const Command> FileCommands();

  // Program: driver.cpp
  bool Start(const Args& a);
  bool Close(const Args& a);
  bool Answer(const Args& a);
  bool Advance(const Args& a);
  bool PrintTimers(const Args& a);
  bool AllNotesOffCommand(const Args& a);
  bool HotKey(const Args& a);
  bool Tray(const Args& a);
  bool WindowEvent(const Args& a);
  // Keys: driver_keys.cpp
  bool NoteKey(const Args& a);
  bool KeyCommand(const Args& a);
  bool Focus(const Args& a);
  bool Frame(const Args& a);
  bool PrintReceived(const Args& a);
  bool PrintModifiers(const Args& a);
  // Controls and windows: driver_controls.cpp
  bool OpenStandIn(const Args& a);
  bool Click(const Args& a);
  bool Select(const Args& a);
  bool Scroll(const Args& a);
  bool MouseButton(const Args& a);
  bool Pointer(const Args& a);
  bool PrintWindow(const Args& a);
  bool PrintControl(const Args& a);
  bool PrintCanvas(const Args& a);
  // Files and settings: driver_files.cpp
  bool WriteFile(const Args& a);
  bool PrintFile(const Args& a);
  bool PrintSettings(const Args& a);
  bool PrintRows(const Args& a);

  // main, settings, wizard, other, none or a window's name; false when there
  // is no such window.
  bool ResolveWindow(const std::string& name, WindowId& window) const;
  // "[WINDOW] CONTROL ..." : the window (default the main window) and the
  // control, and the words after them; false (with an error line) when
  // either does not exist.
  bool ResolveControl(const Args& a, WindowId& window, std::string& control,
                      std::vector<std::string>& rest);
  bool FocusWindow(const std::string& window, const std::string& control);
  // A whole number, or an error line naming what was wanted.
  std::optional<long long> Number(const Args& a, const std::string& text, const char* what,
                                  long long low, long long high);
  bool Fail(const Args& a, const std::string& why);
  void Stop();
  std::string ResolvePath(const std::string& name);
  void Emit(const std::string& line);

  std::ostream& out_;
  Machine machine_;
  std::unique_ptr<TemporaryDirectory> tempDirectory_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Program> program_;
  std::deque<MessageAnswer> pendingAnswers_;
  bool running_ = false;
};

}  // namespace oriwen::headless
