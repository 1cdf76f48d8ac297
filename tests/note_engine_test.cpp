#include "note_engine/note_engine.h"

#include <gtest/gtest.h>

#include "note_engine/instrument_names.h"
#include "note_engine_fixture.h"
#include "test_program.h"

namespace oriwen::testing {
namespace {

// The note engine over a small fixture; the engine's own view is all a
// test here changes.
struct NoteEngineTest : ::testing::Test {
  PlaySettings& s() { return f.settings; }
  NoteEngineFixture f;
};

TEST(NoteTableTest, HoldsTheCMajorScaleFrom0To120) {
  NoteTable table;
  FillNoteTable(table);
  std::vector<int> first, last;
  for (int k = 1; k <= 8; ++k) first.push_back(table[k]);
  for (int k = 64; k <= 71; ++k) last.push_back(table[k]);
  EXPECT_EQ(first, (std::vector<int>{0, 2, 4, 5, 7, 9, 11, 12}));
  EXPECT_EQ(last, (std::vector<int>{108, 110, 112, 113, 115, 117, 119, 120}));
  EXPECT_EQ(table[36], 60);
}

TEST_F(NoteEngineTest, TheFirstKeyOfRow1PlaysTonicPlusItsScaleNote) {
  EXPECT_EQ(NoteKeyDown(f.notes, 27, 0), 1);  // Esc; tonic 5, position 15
  EXPECT_EQ(f.Midi(), (std::vector<std::uint32_t>{Msg(0x91, 29, 127)}));
}

TEST_F(NoteEngineTest, AHeldKeySoundsOnceAndRestOnReleaseStopsBothNotes) {
  s().rowRestOnRelease[0] = 1;
  EXPECT_EQ(NoteKeyDown(f.notes, 27, 0), 1);
  EXPECT_EQ(NoteKeyDown(f.notes, 27, 0), 1);  // auto-repeat
  EXPECT_EQ(NoteKeyUp(f.notes, 27), 1);
  EXPECT_EQ(NoteKeyUp(f.notes, 27), 1);  // a second release still stops
  EXPECT_EQ(f.Midi(), (std::vector<std::uint32_t>{Msg(0x91, 29, 127), Msg(0x81, 29), Msg(0x81, 30),
                                                  Msg(0x81, 29), Msg(0x81, 30)}));
}

TEST_F(NoteEngineTest, WithoutRestOnReleaseTheNoteRingsAndAPressPlaysItAgain) {
  NoteKeyDown(f.notes, 27, 0);
  NoteKeyUp(f.notes, 27);
  NoteKeyDown(f.notes, 27, 0);
  EXPECT_EQ(f.Midi(), (std::vector<std::uint32_t>{Msg(0x91, 29, 127), Msg(0x91, 29, 127)}));
}

TEST_F(NoteEngineTest, RaiseFollowsTheScaleDegreeAndTheRowOption) {
  // Row 5 (Z X C ...) starts at index 53: degrees 4,5,6,7,1,2,3,...
  struct Case {
    int key;
    int raise;
    int mayRaise;
    int note;
  } cases[] = {
      {90, 1, 1, 5 + 89 + 1},  // Z: index 53, Fa -> raised
      {67, 1, 1, 5 + 93 + 1},  // C: index 55, La -> raised
      {86, 1, 1, 5 + 95},      // V: index 56, Xi has no sharp
      {77, 1, 1, 5 + 100},     // M: index 59, Mi has no sharp
      {90, 2, 1, 5 + 89},      // raise must be exactly 1
      {90, 1, 0, 5 + 89},      // the row may not be raised
  };
  for (const Case& c : cases) {
    f.Midi().clear();
    s().rowMayRaise[4] = c.mayRaise;
    NoteKeyDown(f.notes, c.key, c.raise);
    NoteKeyUp(f.notes, c.key);
    ASSERT_EQ(f.Midi().size(), 1u) << c.key;
    EXPECT_EQ(f.Midi()[0], Msg(0x95, static_cast<unsigned>(c.note), 127)) << c.key;
  }
}

TEST_F(NoteEngineTest, TheFirstEnabledRowHoldingTheKeyPlaysIt) {
  f.rows.keys[1] = {65, 65};
  f.rows.keys[1 + 0].push_back(66);
  f.rows.keys[3] = {65};
  f.rows.downFlags[1].assign(3, 0);
  f.rows.downFlags[3].assign(1, 0);
  NoteKeyDown(f.notes, 65, 0);
  NoteKeyUp(f.notes, 65);
  s().rowEnabled[1] = 0;
  NoteKeyDown(f.notes, 65, 0);
  NoteKeyUp(f.notes, 65);
  EXPECT_EQ(f.Midi(), (std::vector<std::uint32_t>{Msg(0x92, 5 + 41, 127),     // row 2, index 25
                                                  Msg(0x94, 5 + 77, 127)}));  // row 4, index 46
}

TEST_F(NoteEngineTest, KeysInNoEnabledRowAreNotClaimed) {
  EXPECT_EQ(NoteKeyDown(f.notes, 1000, 0), 0);
  EXPECT_EQ(NoteKeyUp(f.notes, 1000), 0);
  s().rowEnabled[0] = 0;
  EXPECT_EQ(NoteKeyDown(f.notes, 27, 0), 0);
  EXPECT_TRUE(f.Midi().empty());
}

TEST_F(NoteEngineTest, AReleaseStopsTheNoteOfTheSettingsOfThatMomentAndTheNoteThatSounds) {
  s().rowRestOnRelease[0] = 1;
  NoteKeyDown(f.notes, 27, 0);  // 29
  s().tonic = 0;
  s().rowPosition[0] = 1;
  NoteKeyUp(f.notes, 27);  // index 1: note 0 and its sharp 1, then 29 that sounds
  EXPECT_EQ(f.Midi(), (std::vector<std::uint32_t>{Msg(0x91, 29, 127), Msg(0x81, 0), Msg(0x81, 1),
                                                  Msg(0x81, 29)}));
  // Where the settings still place the note there, it is stopped once.
  f.Midi().clear();
  NoteKeyDown(f.notes, 27, 1);  // raised: 1
  NoteKeyUp(f.notes, 27);
  EXPECT_EQ(f.Midi(), (std::vector<std::uint32_t>{Msg(0x91, 1, 127), Msg(0x81, 0), Msg(0x81, 1)}));
}

TEST_F(NoteEngineTest, AKeyHeldWhileItsRowIsSwitchedOffIsStillReleased) {
  s().rowRestOnRelease[0] = 1;
  NoteKeyDown(f.notes, 27, 0);
  s().rowEnabled[0] = 0;
  EXPECT_EQ(NoteKeyUp(f.notes, 27), 0);  // not claimed, but its note stops
  s().rowEnabled[0] = 1;
  NoteKeyDown(f.notes, 27, 0);  // released: sounds again
  EXPECT_EQ(f.Midi(), (std::vector<std::uint32_t>{Msg(0x91, 29, 127), Msg(0x81, 29), Msg(0x81, 30),
                                                  Msg(0x91, 29, 127)}));
}

TEST_F(NoteEngineTest, ANoteBeyondTheMidiRangeIsNotSent) {
  s().tonic = 7;
  f.rows.keys[0] = {27};
  f.rows.downFlags[0] = {0};
  s().rowPosition[0] = 71;  // index 71 = note 120, degree Do
  s().rowRestOnRelease[0] = 1;
  NoteKeyDown(f.notes, 27, 1);  // 7 + 120 + 1 = 128
  NoteKeyUp(f.notes, 27);       // note-offs 127 and 128
  EXPECT_EQ(f.Midi(), (std::vector<std::uint32_t>{Msg(0x81, 127)}));
}

TEST_F(NoteEngineTest, InstrumentPositionsBecomeProgramChanges) {
  struct Case {
    int position;
    std::vector<std::uint32_t> sent;
  } cases[] = {
      {0, {Msg(0xC1, 1)}},
      {25, {Msg(0xC1, 26)}},
      {125, {Msg(0xC1, 126)}},
      {126, {}},  // "Gunshot" lies beyond the last program: refused
  };
  for (const Case& c : cases) {
    f.Midi().clear();
    s().rowInstrument[0] = c.position;
    ApplyInstruments(f.notes, 1);
    EXPECT_EQ(f.Midi(), c.sent) << c.position;
  }
  f.Midi().clear();
  s().mouseInstrument = 3;
  ApplyInstruments(f.notes, 0);
  EXPECT_EQ(f.Midi(), (std::vector<std::uint32_t>{Msg(0xC6, 4)}));
}

TEST_F(NoteEngineTest, AllNotesOffStopsEveryNoteOnChannels1To6NoteByNote) {
  AllNotesOff(f.midi);
  ASSERT_EQ(f.Midi().size(), 768u);
  EXPECT_EQ(f.Midi()[0], Msg(0x81, 0));
  EXPECT_EQ(f.Midi()[5], Msg(0x86, 0));
  EXPECT_EQ(f.Midi()[6], Msg(0x81, 1));
  EXPECT_EQ(f.Midi()[767], Msg(0x86, 127));
}

TEST(InstrumentNames, AreTheComponentsList) {
  EXPECT_EQ(InstrumentName(1), "Acoustic Grand Piano");
  EXPECT_EQ(InstrumentName(26), "Acoustic Guitar (steel)Electric Guitar (jazz)");
  EXPECT_EQ(InstrumentName(27), "Electric Guitar (clean)");
  EXPECT_EQ(InstrumentName(127), "Gunshot");
  EXPECT_EQ(InstrumentName(0), "");
  EXPECT_EQ(InstrumentName(128), "");
}

}  // namespace
}  // namespace oriwen::testing

namespace oriwen::testing {
namespace {

// Values at the ends of the int range stay as read; nothing overflows (the
// sanitizer build stops on signed overflow) and no note outside 0..127 or
// instrument outside 0..127 is sent.
TEST(NoteEngineExtremeSettings, SendNothingOutOfRangeAndNeverOverflow) {
  for (const char* file :
       {"[其他]\r\n主音=2147483647\r\n[乐器号]\r\n1=2147483647\r\n鼠标辅助=2147483646\r\n"
        "[起键休止]\r\n1=1\r\n",
        "[其他]\r\n主音=-2147483648\r\n[乐器号]\r\n1=-2147483648\r\n鼠标辅助=-2147483647\r\n"
        "[起键休止]\r\n1=1\r\n"}) {
    TestProgram t;
    t.WriteSettingsFile(file);
    ASSERT_TRUE(t.Start());
    ApplyInstruments((*t.program).noteEngine, kAllChannels);
    for (std::int32_t key : {27, 112, 19}) {  // row 1, whose notes all have sharps somewhere
      NoteKeyDown((*t.program).noteEngine, key, 1);
      NoteKeyUp((*t.program).noteEngine, key);
    }
    for (std::uint32_t m : t.Midi()) {
      unsigned status = m & 0xF0;
      EXPECT_NE(status, 0x90u) << std::hex << m;
      EXPECT_NE(status, 0x80u) << std::hex << m;
      EXPECT_LT((m >> 8) & 0xFF, 128u) << std::hex << m;
    }
  }
}

}  // namespace
}  // namespace oriwen::testing
