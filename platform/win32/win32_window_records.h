#pragma once
// What the Windows shell keeps of each window and control it made.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/win32_api.h"
#include "platform/window_port.h"

namespace oriwen::win32 {

// The layers that wrap a window's procedure, innermost first. Each layer
// sees a message after the layers installed after it. The main window's
// procedure chain of the program (its key-capture filter, then snapping)
// is one layer: the program keeps the order inside it.
enum class ProcedureLayer { ProgramChain, kCount };

// A window procedure layer: true when it consumed the message.
using LayerProcedure = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;

struct ControlRecord {
  ControlSpec laidOut;
  HWND hwnd = nullptr;  // none for timers, the tray icon and the MIDI component
  std::string tag;
  // Controls without a window keep these themselves.
  std::string text;
  bool visible = true;
  bool enabled = true;
  bool hasBackground = false;
  Colour background = 0;
  HBRUSH brush = nullptr;
  // Canvases: the bitmap shown in the control (32-bit top-down DIB, the
  // size of the control).
  HBITMAP bitmap = nullptr;
  std::uint32_t* pixels = nullptr;
  int bitmapWidth = 0;
  int bitmapHeight = 0;
};

struct Layer {
  WNDPROC previous = nullptr;
  LayerProcedure procedure;
  bool installed = false;
};

struct WindowRecord {
  HWND hwnd = nullptr;
  std::string name;
  WindowId owner = kNoWindow;
  bool main = false;  // laid out as the program's main window
  bool modal = false;
  Colour background = 0;
  HBRUSH brush = nullptr;
  Size lastClient{};  // the client size last reported
  bool trayIconShown = false;
  HWND toolTips = nullptr;  // the window's tool-tip control, made on first use
  // Tips given while the window was hidden: the tool-tip control is made
  // once the window has been shown and drawn, as no tip shows before.
  struct PendingTip {
    std::string control;
    std::string text;
  };
  std::vector<PendingTip> pendingTips;
  std::vector<ControlRecord> controls;
  Layer layers[static_cast<int>(ProcedureLayer::kCount)];
  // The parts of the program's procedure chain that wrap the window.
  bool keyFilterProcedure = false;
  bool snappingProcedure = false;
  ControlRecord* Find(std::string_view control);
  const ControlRecord* Find(std::string_view control) const;
};

}  // namespace oriwen::win32
