#pragma once
#include "platform/common/file_take_store.h"
#include "platform/common/no_midi_out_port.h"
#include "platform/common/profile_file_store.h"
#include "platform/ports.h"
#include "platform/win32/win32_glass.h"
#include "platform/win32/win32_glyphs.h"
#include "platform/win32/win32_hooks.h"
#include "platform/win32/win32_messages.h"
#include "platform/win32/win32_midi.h"
#include "platform/win32/win32_process.h"
#include "platform/win32/win32_sound.h"
#include "platform/win32/win32_takes.h"
#include "platform/win32/win32_timers.h"
#include "platform/win32/win32_windows.h"

namespace oriwen {
struct Program;
}

namespace oriwen::win32 {

// The whole Windows side of one program.
class Shell {
 public:
  Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;
  ~Shell();

  Ports ports();
  // The program the OS events go to; set once, before it starts.
  void Attach(Program& program) { program_ = &program; }
  Program* program() { return program_; }
  // Runs the message loop until the program ends it; the exit code.
  int RunMessageLoop();
  // The main window exists, its controls not yet.
  void MainWindowMade();

  // The one pointer that callbacks without user data (hook procedures,
  // window procedures) need.
  static Shell* Current() { return current_; }

  Win32Windows windows;
  Win32Timers timers;
  Win32Midi midi;
  ProfileFileStore store;
  Win32Process process;
  Win32Messages messages;
  Win32Hooks hooks;
  Win32Glass glass;
  Win32Glyphs glyphs;
  Win32Sound sound;
  NoMidiOutPort midiOut;
  FileTakeStore takes = FileTakeStore::FoundWhenNeeded(win32::TakeFolder, win32::ShowFolder);

 private:
  static Shell* current_;
  Program* program_ = nullptr;
};

}  // namespace oriwen::win32
