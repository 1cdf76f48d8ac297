#pragma once
#include <span>
#include <string_view>

#include "platform/geometry.h"

namespace oriwen {
struct KeyboardViewState;
struct KeyboardSettings;
struct PlaySettings;
struct NoteTable;
class MIDIPlay;
class WindowPort;
class TimerPort;
class GlyphPort;
class HookPort;

// What the on-screen keyboard works with: its own state, the settings it
// reads and keeps (the key position, the open width, the options), what the
// mouse plays (the tonic, its release), the notes it plays, the ports it
// uses and the main window it lives in.
struct KeyboardView {
  KeyboardViewState& state;
  KeyboardSettings& settings;
  const PlaySettings& play;
  const NoteTable& noteTable;
  MIDIPlay& midi;
  WindowPort& windows;
  TimerPort& timers;
  GlyphPort& glyphs;
  HookPort& hooks;
  const WindowId& window;  // the main window, once it is open
  // The main window's command buttons, which the keyboard moves aside as it
  // opens and brings back as it closes.
  std::span<const std::string_view> commandButtons;
};

}  // namespace oriwen
