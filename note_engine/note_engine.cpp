#include "note_engine/note_engine.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "note_engine/key_rows.h"
#include "note_engine/midi_play.h"
#include "note_engine/note_table.h"
#include "settings/play_settings.h"
#include "settings/row_value.h"

namespace oriwen {
namespace {

struct KeyMatch {
  int row = 0;  // 1..5, 0 when no enabled row holds the key
  int key = 0;  // 1-based index in the row
};

KeyMatch FindKey(const NoteEngine& notes, std::int32_t keyCode) {
  for (int n = 1; n <= 5; ++n) {
    auto r = static_cast<std::size_t>(n - 1);
    if (notes.settings.rowEnabled[r] == 0) continue;
    const auto& keys = notes.rows.keys[r];
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == keyCode) return {n, static_cast<int>(i) + 1};
    }
  }
  return {};
}

// Table index of a key. The positions are kept within range when they are
// loaded and set; a value beyond it plays nothing rather than read outside
// the table.
int TableIndex(const NoteEngine& notes, const KeyMatch& match) {
  return notes.settings.rowPosition[static_cast<std::size_t>(match.row - 1)] + match.key - 1;
}

// Where the note a key started is kept; none for a key past the longest row.
std::uint8_t* StartedSlot(NoteEngine& notes, const KeyMatch& match) {
  if (match.key > kMaxKeysPerRow) return nullptr;
  return &notes.rows.started[static_cast<std::size_t>(match.row - 1)]
                            [static_cast<std::size_t>(match.key - 1)];
}

// Settings values stay as read, so a sum of them may leave the int range.
// Summed in 64 bits and held at the range's ends (never INT_MIN, so that
// the MIDI layer may still subtract 1), it is simply out of 0..127 and
// nothing is sent for it.
int SumOfSettings(std::int64_t a, std::int64_t b, std::int64_t c = 0) {
  std::int64_t sum = a + b + c;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min() + 1,
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

int NoteKeyDown(NoteEngine& notes, std::int32_t keyCode, std::int32_t raise) {
  KeyMatch match = FindKey(notes, keyCode);
  if (match.row == 0) return 0;
  auto r = static_cast<std::size_t>(match.row - 1);
  auto& flag = notes.rows.downFlags[r][static_cast<std::size_t>(match.key - 1)];
  if (flag == 1) return 1;
  int k = TableIndex(notes, match);
  bool raised = raise == 1 && DegreeHasSharp(k) && notes.settings.rowMayRaise[r] != 0;
  int note = NoteOfKeyIndex(notes.noteTable, notes.settings.tonic, k, raised);
  if (note != kNoNote && notes.midi.NoteOn(note, match.row)) {
    if (std::uint8_t* slot = StartedSlot(notes, match)) *slot = static_cast<std::uint8_t>(note + 1);
  }
  flag = 1;
  return 1;
}

namespace {

// What a key's release does once its row is known: the held flag cleared
// and, with the row's rest-on-release option, the note-offs of the key's
// note and its sharp as the settings place them now, and of the note the
// key started when the settings have moved it since.
void ReleaseKey(NoteEngine& notes, const KeyMatch& match) {
  auto r = static_cast<std::size_t>(match.row - 1);
  notes.rows.downFlags[r][static_cast<std::size_t>(match.key - 1)] = 0;
  std::uint8_t* slot = StartedSlot(notes, match);
  int started = slot ? *slot - 1 : -1;
  if (slot) *slot = 0;
  if (notes.settings.rowRestOnRelease[r] == 0) return;
  int k = TableIndex(notes, match);
  std::int32_t tonic = notes.settings.tonic;
  int note = NoteOfKeyIndex(notes.noteTable, tonic, k, false);
  int sharp = DegreeHasSharp(k) ? NoteOfKeyIndex(notes.noteTable, tonic, k, true) : kNoNote;
  if (note != kNoNote) notes.midi.NoteOff(note, match.row);
  if (sharp != kNoNote) notes.midi.NoteOff(sharp, match.row);
  if (started >= 0 && started != note && started != sharp) notes.midi.NoteOff(started, match.row);
}

// The first place of a key in a row, whether the row is enabled or not.
int FirstPlaceInRow(const NoteEngine& notes, int row, std::int32_t keyCode) {
  const auto& keys = notes.rows.keys[static_cast<std::size_t>(row - 1)];
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == keyCode) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool HeldAt(const NoteEngine& notes, int row, int key) {
  const auto& flags = notes.rows.downFlags[static_cast<std::size_t>(row - 1)];
  return key >= 1 && static_cast<std::size_t>(key) <= flags.size() &&
         flags[static_cast<std::size_t>(key - 1)] != 0;
}

}  // namespace

int NoteKeyUp(NoteEngine& notes, std::int32_t keyCode) {
  KeyMatch match = FindKey(notes, keyCode);
  if (match.row != 0) ReleaseKey(notes, match);
  // The key may also be held in a row that was switched off (or passed
  // over) since its press: the release ends that note too.
  for (int n = 1; n <= 5; ++n) {
    if (n == match.row) continue;
    int key = FirstPlaceInRow(notes, n, keyCode);
    if (HeldAt(notes, n, key)) ReleaseKey(notes, {n, key});
  }
  return match.row != 0 ? 1 : 0;
}

void ReleaseKeyIfHeld(NoteEngine& notes, std::int32_t keyCode) {
  for (int n = 1; n <= 5; ++n) {
    if (HeldAt(notes, n, FirstPlaceInRow(notes, n, keyCode))) {
      NoteKeyUp(notes, keyCode);
      return;
    }
  }
}

void ReleaseHeldKeys(NoteEngine& notes) {
  // By flag rather than by key code: a row switched off since the press
  // still has its key released.
  for (int n = 1; n <= 5; ++n) {
    const auto& flags = notes.rows.downFlags[static_cast<std::size_t>(n - 1)];
    for (std::size_t i = 0; i < flags.size(); ++i) {
      if (flags[i] != 0) ReleaseKey(notes, {n, static_cast<int>(i) + 1});
    }
  }
}

void ApplyInstruments(NoteEngine& notes, int which) {
  for (int n = 1; n <= 5; ++n) {
    if (which == n || which == kAllChannels) {
      notes.midi.SetInstrument(
          SumOfSettings(notes.settings.rowInstrument[static_cast<std::size_t>(n - 1)], 2), n);
    }
  }
  if (which == 0 || which == kAllChannels) {
    notes.midi.SetInstrument(SumOfSettings(notes.settings.mouseInstrument, 2), 6);
  }
}

void AllNotesOff(MIDIPlay& midi) {
  for (int note = 0; note <= 127; ++note) {
    for (int channel = 1; channel <= 6; ++channel) midi.NoteOff(note, channel);
  }
}

}  // namespace oriwen
