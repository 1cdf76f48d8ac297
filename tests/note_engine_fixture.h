#pragma once
#include <cstdint>
#include <vector>

#include "note_engine/key_rows.h"
#include "note_engine/midi_play.h"
#include "note_engine/note_engine.h"
#include "note_engine/note_table.h"
#include "platform/midi_port.h"
#include "settings/play_settings.h"
#include "settings/preset_layouts.h"

namespace oriwen::testing {

// A MIDI device that keeps what it is sent.
class RecordingMidi : public MidiPort {
 public:
  int DeviceCount() override { return 1; }
  bool Open(int deviceIndex) override { return deviceIndex == 0; }
  void SendShortMessage(std::uint32_t message) override { sent.push_back(message); }
  std::vector<std::uint32_t> sent;
};

// The note engine alone, as a fresh settings file leaves it: every row
// enabled and raisable, rows at 15 25 38 46 53, tonic 5, the first preset
// keyboard's keys, device 0 open and nothing sent yet.
struct NoteEngineFixture {
  NoteEngineFixture() {
    settings.rowEnabled = {1, 1, 1, 1, 1};
    settings.rowMayRaise = {1, 1, 1, 1, 1};
    settings.rowPosition = {15, 25, 38, 46, 53};
    settings.tonic = 5;
    for (int row = 1; row <= 5; ++row) {
      auto keys = PresetRow(1, row);
      auto r = static_cast<std::size_t>(row - 1);
      rows.keys[r].assign(keys.begin(), keys.end());
      rows.downFlags[r].assign(keys.size(), 0);
    }
    FillNoteTable(noteTable);
    midi.OpenDevice(0);
    device.sent.clear();
  }
  std::vector<std::uint32_t>& Midi() { return device.sent; }

  PlaySettings settings;
  KeyRows rows;
  NoteTable noteTable;
  RecordingMidi device;
  MIDIPlay midi{device};
  NoteEngine notes{settings, rows, noteTable, midi};
};

}  // namespace oriwen::testing
