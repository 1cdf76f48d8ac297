#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/hook_port.h"

namespace oriwen::headless {

// What the machine around the program looks like; shared by every program
// started on it, so that a second instance sees the first.
struct Machine {
  Size screen{1920, 1080};
  int midiDevices = 1;
  std::vector<std::string> midiDeviceNames;  // by index; a device beyond has no name
  int osMajorVersion = 10;
  bool composition = true;
  std::set<HookKind> failingHooks;
  int largestOuterWidth = 0;          // 0: no limit
  Rect frame{8, 31, 8, 8};            // left, top, right, bottom frame thickness
  std::set<std::string> namedTokens;  // held single-instance tokens
  std::string programDirectory;       // native path, UTF-8
  std::string programFile = "Oriwen.exe";
  std::optional<Rect> taskBar;            // the task bar's window rectangle, if any
  std::optional<Rect> publishedWorkArea;  // a work area the window system states itself
  bool trayAvailable = true;              // the desktop has a notification area
  std::vector<std::string> midiOutPorts;  // MIDI ports for other programs, by name
};

// Every observable effect, one line each (see docs/driver-protocol.md).
using EffectSink = std::function<void(const std::string&)>;

}  // namespace oriwen::headless
