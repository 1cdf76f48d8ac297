#include "platform/headless/driver.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/events.h"
#include "app/main_window_layout.h"
#include "app/startup.h"
#include "note_engine/note_engine.h"

namespace oriwen::headless {
namespace {

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::optional<HookKind> HookByName(const std::string& name) {
  if (name == "keyboard" || name == "thread-keyboard") return HookKind::ThreadKeyboard;
  if (name == "mouse" || name == "thread-mouse") return HookKind::ThreadMouse;
  if (name == "low-level" || name == "low-level-keyboard") return HookKind::LowLevelKeyboard;
  if (name == "wizard" || name == "wizard-low-level-keyboard") {
    return HookKind::WizardLowLevelKeyboard;
  }
  if (name == "filter" || name == "main-window-filter") return HookKind::MainWindowFilter;
  return std::nullopt;
}

}  // namespace

std::span<const Driver::Command> Driver::ProgramCommands() {
  static const Command kCommands[] = {
      {"start", false, &Driver::Start},
      {"close", true, &Driver::Close},
      {"answer", false, &Driver::Answer},
      {"advance", true, &Driver::Advance},
      {"timers", true, &Driver::PrintTimers},
      {"all-notes-off", true, &Driver::AllNotesOffCommand},
      {"hotkey", true, &Driver::HotKey},
      {"tray", true, &Driver::Tray},
      {"window-event", true, &Driver::WindowEvent},
  };
  return kCommands;
}

Driver::Driver(std::ostream& out) : out_(out) {}

Driver::~Driver() = default;

void Driver::Emit(const std::string& line) { out_ << line << '\n'; }

bool Driver::Fail(const Args& a, const std::string& why) {
  Emit("error " + a.command + ": " + why);
  return false;
}

std::optional<long long> Driver::Number(const Args& a, const std::string& text, const char* what,
                                        long long low, long long high) {
  long long value = 0;
  int base = text.starts_with("0x") || text.starts_with("0X") ? 16 : 10;
  const char* begin = text.data() + (base == 16 ? 2 : 0);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value, base);
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
    Fail(a, std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", not '" + text + "'");
    return std::nullopt;
  }
  return value;
}

int Driver::RunScript(std::istream& in) {
  int failures = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (!RunLine(line)) ++failures;
  }
  return failures;
}

bool Driver::RunLine(const std::string& raw) {
  std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') return true;
  Args a;
  a.command = line.substr(0, line.find(' '));
  a.text = line.size() > a.command.size() ? Trim(line.substr(a.command.size())) : "";
  std::istringstream in(a.text);
  for (std::string word; in >> word;) {
    auto eq = word.find('=');
    if (eq == std::string::npos) {
      a.words.push_back(word);
    } else {
      a.options[word.substr(0, eq)] = word.substr(eq + 1);
    }
  }
  for (auto table : {ProgramCommands(), KeyCommands(), ControlCommands(), FileCommands()}) {
    for (const Command& c : table) {
      if (c.name != a.command) continue;
      if (c.needsProgram && !running_) return Fail(a, "the program is not running");
      return (this->*c.run)(a);
    }
  }
  Emit("error unknown command: " + a.command);
  return false;
}

bool Driver::Start(const Args& a) {
  if (running_) return Fail(a, "the program is already running (close it first)");
  // Only one program runs at a time here; "other-instance=1" stands for
  // another one holding the single-instance token.
  Machine fresh;
  auto option = [&a](const char* name) -> const std::string* {
    auto it = a.options.find(name);
    return it == a.options.end() ? nullptr : &it->second;
  };
  if (const auto* dir = option("dir")) {
    fresh.programDirectory = *dir;
  } else {
    if (!tempDirectory_) tempDirectory_ = std::make_unique<TemporaryDirectory>();
    fresh.programDirectory = tempDirectory_->path();
  }
  if (const auto* v = option("devices")) {
    auto n = Number(a, *v, "devices", 0, 64);
    if (!n) return false;
    fresh.midiDevices = static_cast<int>(*n);
  }
  if (const auto* v = option("os")) {
    auto n = Number(a, *v, "os", 0, 100);
    if (!n) return false;
    fresh.osMajorVersion = static_cast<int>(*n);
  }
  if (const auto* v = option("composition")) fresh.composition = *v == "1";
  if (const auto* v = option("tray")) fresh.trayAvailable = *v == "1";
  if (const auto* v = option("other-instance"); v && *v == "1") {
    fresh.namedTokens.insert(kSingleInstanceName);
  }
  if (const auto* v = option("hook-fail")) {
    std::istringstream kinds(*v);
    for (std::string kind; std::getline(kinds, kind, ',');) {
      auto hook = HookByName(kind);
      if (!hook) return Fail(a, "unknown hook " + kind);
      fresh.failingHooks.insert(*hook);
    }
  }
  if (const auto* v = option("screen")) {
    auto x = v->find('x');
    if (x == std::string::npos) return Fail(a, "screen must be WIDTHxHEIGHT");
    auto w = Number(a, v->substr(0, x), "screen width", 1, 100000);
    if (!w) return false;
    auto h = Number(a, v->substr(x + 1), "screen height", 1, 100000);
    if (!h) return false;
    fresh.screen = {static_cast<int>(*w), static_cast<int>(*h)};
  }
  // A rectangle "L,T,R,B" of the screen.
  auto rect = [&](const char* name, std::optional<Rect>& into) {
    const auto* v = option(name);
    if (!v) return true;
    std::istringstream parts(*v);
    int edges[4] = {};
    int count = 0;
    for (std::string part; std::getline(parts, part, ',');) {
      if (count == 4) return Fail(a, std::string(name) + " must be L,T,R,B");
      auto n = Number(a, part, name, -100000, 100000);
      if (!n) return false;
      edges[count++] = static_cast<int>(*n);
    }
    if (count != 4) return Fail(a, std::string(name) + " must be L,T,R,B");
    into = Rect{edges[0], edges[1], edges[2], edges[3]};
    return true;
  };
  if (!rect("taskbar", fresh.taskBar) || !rect("workarea", fresh.publishedWorkArea)) return false;
  machine_ = fresh;
  program_.reset();
  platform_ = std::make_unique<Platform>(machine_, [this](const std::string& l) { Emit(l); });
  platform_->messages.scriptedAnswers = pendingAnswers_;
  pendingAnswers_.clear();
  program_ = std::make_unique<Program>(platform_->ports());
  platform_->desktop.Attach(*program_);
  Emit("program-directory " + machine_.programDirectory);
  running_ = StartProgram(*program_);
  if (running_) {
    Emit("started");
  } else {
    Stop();
  }
  return true;
}

void Driver::Stop() {
  running_ = false;
  // Whatever the program held goes with its process.
  if (program_ && program_->singleInstanceEvent != kNoToken) {
    platform_->process.CloseToken(program_->singleInstanceEvent);
  }
  Emit("ended");
}

bool Driver::Close(const Args& /*a*/) {
  // As the title bar's close button: the program decides.
  platform_->desktop.RequestClose(program_->mainWindow);
  if (program_->mainWindow == kNoWindow) Stop();
  return true;
}

bool Driver::Answer(const Args& a) {
  if (a.words.empty()) return Fail(a, "a number is needed (1 ok, 3 abort, 4 retry, 5 ignore)");
  auto value = Number(a, a.words[0], "the answer", 1, 5);
  if (!value) return false;
  auto answer = static_cast<MessageAnswer>(*value);
  pendingAnswers_.push_back(answer);
  if (platform_) platform_->messages.scriptedAnswers.push_back(answer);
  return true;
}

bool Driver::Advance(const Args& a) {
  if (a.words.empty()) return Fail(a, "a number of milliseconds is needed");
  auto ms = Number(a, a.words[0], "the milliseconds", 0, 1LL << 40);
  if (!ms) return false;
  platform_->timers.Advance(*ms, [this](WindowId w, const std::string& name) {
    Emit("timer window=" + std::to_string(w) + " " + name);
    platform_->desktop.TimerTick(w, name);
  });
  Emit("clock " + std::to_string(platform_->timers.Now()));
  return true;
}

bool Driver::PrintTimers(const Args& /*a*/) {
  for (const auto& t : platform_->timers.RunningTimers()) {
    Emit("timer-running window=" + std::to_string(t.window) + " " + t.name + " period=" +
         std::to_string(t.period) + " tag=" + platform_->windows.Tag(t.window, t.name));
  }
  return true;
}

bool Driver::AllNotesOffCommand(const Args& /*a*/) {
  AllNotesOff(program_->midi);
  return true;
}

bool Driver::HotKey(const Args& a) {
  int id = platform_->windows.hotKeyId;
  if (!a.words.empty()) {
    auto n = Number(a, a.words[0], "the hot-key identifier", 0, 0xBFFF);
    if (!n) return false;
    id = static_cast<int>(*n);
  }
  Emit("hotkey-pressed id=" + std::to_string(id));
  OnHotKey(*program_, id);
  return true;
}

bool Driver::Tray(const Args& a) {
  std::string what = a.words.empty() ? "left-up" : a.words[0];
  if (what != "left-up" && what != "other") return Fail(a, "left-up or other is needed");
  OnTrayIcon(*program_, program_->mainWindow,
             what == "left-up" ? TrayIconEvent::LeftButtonUp : TrayIconEvent::Other);
  return true;
}

bool Driver::WindowEvent(const Args& a) {
  static const std::map<std::string, WindowEventKind> kKinds = {
      {"close", WindowEventKind::CloseRequested},
      {"shown", WindowEventKind::Shown},
      {"hidden", WindowEventKind::Hidden},
      {"size", WindowEventKind::SizeChanged},
      {"destroyed", WindowEventKind::Destroyed},
      {"background-down", WindowEventKind::BackgroundLeftDown}};
  if (a.words.size() != 2 || !kKinds.count(a.words[1])) {
    return Fail(a, "WINDOW close|shown|hidden|size|destroyed|background-down is needed");
  }
  WindowId window = kNoWindow;
  if (!ResolveWindow(a.words[0], window)) return Fail(a, "no window " + a.words[0]);
  OnWindowEvent(*program_, window, kKinds.at(a.words[1]));
  if (program_->mainWindow == kNoWindow) Stop();
  return true;
}

bool Driver::ResolveWindow(const std::string& name, WindowId& window) const {
  if (name == "other") {
    window = kOtherProgramWindow;
    return true;
  }
  if (name == "none") {
    window = kNoWindow;
    return true;
  }
  window = name == "main"       ? program_->mainWindow
           : name == "settings" ? program_->settingsWindow.window
           : name == "wizard"   ? program_->wizard.window
                                : platform_->windows.FindByName(name);
  return window != kNoWindow && platform_->windows.Exists(window);
}

}  // namespace oriwen::headless
