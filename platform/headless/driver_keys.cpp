// The driver's keyboard commands: keys of the desktop, the focus, frame
// messages and what windows received.
#include <algorithm>

#include "note_engine/note_engine.h"
#include "platform/headless/driver.h"

namespace oriwen::headless {

std::span<const Driver::Command> Driver::KeyCommands() {
  static const Command kCommands[] = {
      {"key-down", true, &Driver::NoteKey},
      {"key-up", true, &Driver::NoteKey},
      {"press", true, &Driver::KeyCommand},
      {"repeat", true, &Driver::KeyCommand},
      {"release", true, &Driver::KeyCommand},
      {"tap", true, &Driver::KeyCommand},
      {"focus", true, &Driver::Focus},
      {"frame", true, &Driver::Frame},
      {"received", true, &Driver::PrintReceived},
      {"modifiers", true, &Driver::PrintModifiers},
  };
  return kCommands;
}

bool Driver::NoteKey(const Args& a) {
  if (a.words.empty()) return Fail(a, "a key code is needed");
  auto code = Number(a, a.words[0], "the key code", INT32_MIN, INT32_MAX);
  if (!code) return false;
  int raise = 0;
  if (a.words.size() > 1) {
    auto r = Number(a, a.words[1], "raise", 0, 1);
    if (!r) return false;
    raise = static_cast<int>(*r);
  }
  int k = static_cast<int>(*code);
  int result = a.command == "key-down" ? NoteKeyDown(program_->noteEngine, k, raise)
                                       : NoteKeyUp(program_->noteEngine, k);
  Emit(a.command + " " + std::to_string(k) + " result=" + std::to_string(result));
  return true;
}

bool Driver::KeyCommand(const Args& a) {
  if (a.words.empty()) return Fail(a, "a key code is needed");
  auto code = Number(a, a.words[0], "the key code", 0, 255);
  if (!code) return false;
  int k = static_cast<int>(*code);
  bool extended = std::find(a.words.begin(), a.words.end(), "extended") != a.words.end();
  if (auto to = a.options.find("to"); to != a.options.end()) {
    std::string window = to->second, control;
    if (auto colon = window.find(':'); colon != std::string::npos) {
      control = window.substr(colon + 1);
      window = window.substr(0, colon);
    }
    if (!FocusWindow(window, control)) return false;
  }
  long long times = 1;
  if (auto t = a.options.find("times"); t != a.options.end()) {
    auto n = Number(a, t->second, "times", 1, 100000);
    if (!n) return false;
    times = *n;
  }
  HeadlessDesktop& desktop = platform_->desktop;
  if (a.command == "press") {
    desktop.Press(k, extended);
  } else if (a.command == "repeat") {
    for (long long i = 0; i < times; ++i) desktop.Press(k, extended);
  } else if (a.command == "release") {
    desktop.Release(k, extended);
  } else {
    desktop.Press(k, extended);
    desktop.Release(k, extended);
  }
  return true;
}

bool Driver::Focus(const Args& a) {
  if (a.words.empty()) return Fail(a, "a window is needed");
  return FocusWindow(a.words[0], a.words.size() > 1 ? a.words[1] : "");
}

bool Driver::FocusWindow(const std::string& name, const std::string& control) {
  WindowId window = kNoWindow;
  if (!ResolveWindow(name, window)) {
    Emit("error focus: no window " + name);
    return false;
  }
  const WindowRecord* w = platform_->windows.Get(window);
  if (!control.empty() && (!w || !w->Find(control))) {
    Emit("error focus: no control " + control + " in " + name);
    return false;
  }
  platform_->windows.SetForeground(window, control);
  Emit("foreground " + name + (control.empty() ? "" : ":" + control));
  return true;
}

bool Driver::Frame(const Args& a) {
  static const std::map<std::string, int> kHitTests = {{"caption", 2},
                                                       {"left", kHitLeft},
                                                       {"right", kHitRight},
                                                       {"top", kHitTop},
                                                       {"top-left", kHitTopLeft},
                                                       {"top-right", kHitTopRight},
                                                       {"bottom", kHitBottom},
                                                       {"bottom-left", kHitBottomLeft},
                                                       {"bottom-right", kHitBottomRight}};
  std::string what = a.words.empty() ? "" : a.words[0];
  std::string value = a.words.size() > 1 ? a.words[1] : "";
  MainWindowMessage message;
  if (what == "double-click") {
    message.kind = MainWindowMessageKind::NonClientDoubleClick;
    message.wParam = 2;
    if (!value.empty()) {
      auto n = Number(a, value, "the hit-test code", 0, 100);
      if (!n) return false;
      message.wParam = static_cast<int>(*n);
    }
  } else if (what == "button-down" && !value.empty()) {
    message.kind = MainWindowMessageKind::NonClientButtonDown;
    if (auto hit = kHitTests.find(value); hit != kHitTests.end()) {
      message.wParam = hit->second;
    } else {
      auto n = Number(a, value, "the hit-test code", 0, 100);
      if (!n) return false;
      message.wParam = static_cast<int>(*n);
    }
  } else if (what == "syscommand" && !value.empty()) {
    message.kind = MainWindowMessageKind::SysCommand;
    auto n = Number(a, value, "the command", 0, 0xFFFF);
    if (!n) return false;
    message.wParam = static_cast<int>(*n);
  } else if (what == "moving" || what == "sizing") {
    // The sizing edge as WM_SIZING gives it (WMSZ_LEFT 1 ... WMSZ_BOTTOMRIGHT 8).
    static const std::map<std::string, int> kEdges = {
        {"left", 1},      {"right", 2},  {"top", 3},         {"top-left", 4},
        {"top-right", 5}, {"bottom", 6}, {"bottom-left", 7}, {"bottom-right", 8}};
    std::size_t first = 1;
    message.kind = MainWindowMessageKind::Moving;
    if (what == "sizing") {
      message.kind = MainWindowMessageKind::Sizing;
      first = 2;
      if (auto edge = kEdges.find(value); edge != kEdges.end()) {
        message.wParam = edge->second;
      } else {
        auto n = Number(a, value, "the sizing edge", 0, 100);
        if (!n) return false;
        message.wParam = static_cast<int>(*n);
      }
    }
    if (a.words.size() != first + 4) {
      return Fail(a,
                  what == "moving" ? "moving L T R B is needed" : "sizing EDGE L T R B is needed");
    }
    int edges[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
      auto n = Number(a, a.words[first + i], "a coordinate", -100000, 100000);
      if (!n) return false;
      edges[i] = static_cast<int>(*n);
    }
    message.rect = {edges[0], edges[1], edges[2], edges[3]};
  } else {
    return Fail(a,
                "double-click, button-down HIT, syscommand VALUE, moving L T R B or sizing EDGE "
                "L T R B is needed");
  }
  FilterVerdict v = platform_->desktop.SendToMainWindow(message);
  std::string line =
      "frame " + MessageName(message.kind) + " wparam=" + std::to_string(message.wParam);
  line += v.consumed ? " consumed result=" + std::to_string(v.result) : " passed-on";
  if (message.kind == MainWindowMessageKind::Moving ||
      message.kind == MainWindowMessageKind::Sizing) {
    line += " rect=" + RectEdgesText(v.rect.value_or(message.rect));
  }
  Emit(line);
  return true;
}

bool Driver::PrintReceived(const Args& a) {
  std::string name = a.words.empty() ? "other" : a.words[0];
  WindowId window = kNoWindow;
  if (!ResolveWindow(name, window) && window == kNoWindow) {
    return Fail(a, "no window " + name);
  }
  auto keys = platform_->desktop.ReceivedBy(window);
  Emit("received " + name + " count=" + std::to_string(keys.size()));
  for (const ReceivedKey& k : keys) {
    Emit("received-key " + name + (k.control.empty() ? "" : ":" + k.control) + " " +
         MessageName(k.message) + " " + std::to_string(k.virtualKey));
  }
  return true;
}

bool Driver::PrintModifiers(const Args& /*a*/) {
  const KeyCaptureState& k = program_->keys;
  Emit(std::string("modifiers alt=") + (k.modifiers.altDown ? "1" : "0") + " shift=" +
       (k.modifiers.shiftDown ? "1" : "0") + " space=" + (k.modifiers.spaceDown ? "1" : "0") +
       " filter-shift=" + (k.filterShiftDown ? "1" : "0"));
  return true;
}

}  // namespace oriwen::headless
