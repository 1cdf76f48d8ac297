#pragma once
#include <cstdint>

namespace oriwen {

struct PlaySettings;
struct KeyRows;
struct NoteTable;
class MIDIPlay;

// What the note engine plays with: the settings it reads, the key rows with
// their held keys, the note table and the MIDI output.
struct NoteEngine {
  const PlaySettings& settings;
  KeyRows& rows;
  const NoteTable& noteTable;
  MIDIPlay& midi;
};

// Computer keys to notes: the first enabled row that holds the key plays it
// on the row's channel. Both return 1 when an enabled row holds the key.
int NoteKeyDown(NoteEngine& notes, std::int32_t keyCode, std::int32_t raise);
int NoteKeyUp(NoteEngine& notes, std::int32_t keyCode);
// A release that the capture rules hand no further (Alt held, the wizard in
// front): a key held down since it played is released all the same, so
// that no note outlives its key; any other key is left alone.
void ReleaseKeyIfHeld(NoteEngine& notes, std::int32_t keyCode);
// Releases every key held now as its own release would, for when the
// program can no longer hear the releases.
void ReleaseHeldKeys(NoteEngine& notes);

// Instruments of the channels: 1..5 a key row's, 0 the on-screen keyboard's.
inline constexpr int kAllChannels = -1;
void ApplyInstruments(NoteEngine& notes, int which);

// Note-offs for every note 0..127 on channels 1..6, note by note.
void AllNotesOff(MIDIPlay& midi);

}  // namespace oriwen
