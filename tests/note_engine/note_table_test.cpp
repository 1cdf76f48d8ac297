#include "note_engine/note_table.h"

#include <gtest/gtest.h>

#include <limits>

namespace oriwen {
namespace {

// The keys of the rows and the on-screen keyboard's keys ask the same
// question; a tonic from a hand-edited file must never wrap into a note.
TEST(NoteOfKeyIndex, TonicPlusTheTablesNoteWithinMidiOrNone) {
  NoteTable table;
  FillNoteTable(table);
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  constexpr int kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t tonic;
    int index;
    bool raised;
    int note;
  } cases[] = {
      {5, 1, false, 5},          {5, 15, false, 29},     {5, 15, true, 30},
      {0, 71, false, 120},       {7, 71, true, kNoNote}, {7, 70, false, 126},
      {-1, 1, false, kNoNote},   {-1, 1, true, 0},       {kMax, 71, true, kNoNote},
      {kMin, 1, false, kNoNote}, {5, 0, false, kNoNote}, {5, 72, false, kNoNote},
      {5, -3, true, kNoNote},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoteOfKeyIndex(table, c.tonic, c.index, c.raised), c.note)
        << "tonic " << c.tonic << " index " << c.index << " raised " << c.raised;
  }
}

}  // namespace
}  // namespace oriwen
