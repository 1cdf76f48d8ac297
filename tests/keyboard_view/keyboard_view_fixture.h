#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/main_window_layout.h"
#include "keyboard_view/keyboard_picture.h"
#include "keyboard_view/keyboard_view.h"
#include "keyboard_view/keyboard_view_state.h"
#include "note_engine/midi_play.h"
#include "note_engine/note_table.h"
#include "platform/headless/headless_platform.h"
#include "settings/keyboard_settings.h"
#include "settings/play_settings.h"
#include "shared/client_size.h"

namespace oriwen::testing {

// The on-screen keyboard alone: its view over the headless ports, in a
// window made from the main window's layout at the closed keyboard's size,
// its picture built, the key position at the picture's right end (as a
// fresh settings file leaves it), tonic 5, device 0 open and nothing sent.
struct KeyboardViewFixture {
  KeyboardViewFixture() {
    window = platform.windows.CreateFromLayout(MainWindowLayout(), kNoWindow, false);
    SetClientHeight(platform.windows, window, 68);
    SetClientWidth(platform.windows, window, 415);
    settings.keyboardScroll = 1704;
    settings.assistAreaWidth = 415;
    play.tonic = 5;
    FillNoteTable(noteTable);
    midi.OpenDevice(0);
    BuildKeyboardPicture(view);
    Midi().clear();
  }
  std::vector<std::uint32_t>& Midi() { return platform.midi.sent; }

  headless::Machine machine;
  headless::Platform platform{machine, [](const std::string&) {}};
  WindowId window = kNoWindow;
  KeyboardViewState state;
  KeyboardSettings settings;
  PlaySettings play;
  NoteTable noteTable;
  MIDIPlay midi{platform.midi};
  KeyboardView view{state,
                    settings,
                    play,
                    noteTable,
                    midi,
                    platform.windows,
                    platform.timers,
                    platform.glyphs,
                    platform.hooks,
                    window,
                    MainWindowCommandButtons()};
};

}  // namespace oriwen::testing
