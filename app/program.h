#pragma once
#include <memory>

#include "app/main_window_layout.h"
#include "app/snapping_state.h"
#include "app/window_list.h"
#include "input/key_capture_state.h"
#include "input/key_capture_view.h"
#include "input/key_name_table.h"
#include "keyboard_view/keyboard_view.h"
#include "keyboard_view/keyboard_view_state.h"
#include "note_engine/instrument_catalogue.h"
#include "note_engine/key_rows.h"
#include "note_engine/midi_play.h"
#include "note_engine/note_engine.h"
#include "note_engine/note_table.h"
#include "platform/ports.h"
#include "recorder/recorder_output.h"
#include "recorder/recorder_state.h"
#include "settings/settings_file.h"
#include "settings_window/settings_window_state.h"
#include "wizard/wizard_state.h"

namespace oriwen {
struct Settings;
struct KeyboardSettings;
struct OptionSettings;
struct PlaySettings;

// Everything the program keeps for its whole run. A shell builds one, with
// its ports, and hands it to the handlers by reference. Each subsystem's
// state is a record declared in that subsystem's folder. The subsystems
// below app/ never see this record: each takes only what it uses, and the
// views at the end of it hand them exactly that.
struct Program {
  explicit Program(const Ports& machine);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Ports ports;

  // The settings record lives apart, so that this header does not depend on
  // its fields: a change to one field rebuilds only the files that read it
  // (and include its part's header), not everything that sees Program.
  std::unique_ptr<Settings> settingsRecord;
  Settings& settings;  // the whole record: loading, saving, the settings window
  // Its parts, for the files that read only one.
  PlaySettings& play;
  KeyboardSettings& keyboardSettings;
  OptionSettings& options;
  KeyRows rows;
  NoteTable noteTable;
  bool isWindows6OrLater = false;
  TokenHandle singleInstanceEvent = kNoToken;
  MIDIPlay midi;  // MIDI演奏1
  InstrumentCatalogue instruments;
  KeyNames keyNames;

  WindowId mainWindow = kNoWindow;
  OpenWindows openWindows;

  KeyCaptureState keys;
  KeyboardViewState keyboard;
  SettingsWindowState settingsWindow;
  WizardState wizard;
  SnappingState snapping;
  RecorderState recorder;
  RecorderOutput recorderOutput{recorder, ports.timers};

  // The program as each subsystem sees it.
  SettingsFile settingsFile{ports.store, ports.process};
  NoteEngine noteEngine;
  KeyCaptureView keyCapture;
  KeyboardView keyboardView;
};

}  // namespace oriwen
