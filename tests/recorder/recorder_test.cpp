// The last ten minutes and the takes recorded from them.
#include "recorder/recorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace oriwen {
namespace {

std::uint32_t On(int channel, int note) {
  return 0x90u | static_cast<std::uint32_t>(channel) | static_cast<std::uint32_t>(note) << 8 |
         127u << 16;
}
std::uint32_t Off(int channel, int note) {
  return 0x80u | static_cast<std::uint32_t>(channel) | static_cast<std::uint32_t>(note) << 8;
}
std::uint32_t Program(int channel, int program) {
  return 0xC0u | static_cast<std::uint32_t>(channel) | static_cast<std::uint32_t>(program) << 8;
}

std::vector<std::uint32_t> Times(const Take& take) {
  std::vector<std::uint32_t> times;
  for (const TimedMessage& m : take.messages) times.push_back(m.ms);
  return times;
}

TEST(RecentRing, TheLastIdeaStartsAtTheFirstNoteAfterThirtySecondsWithoutANote) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> notes;  // ms of note-ons
    std::uint32_t now;
    std::vector<std::uint32_t> expected;  // times in the take, from its first note
  };
  const Case cases[] = {
      {"one phrase", {1000, 2000, 3000}, 4000, {0, 1000, 2000}},
      {"a pause of 30 s starts a new idea", {0, 10000, 40000, 41000}, 50000, {0, 1000}},
      {"a pause just short of 30 s does not", {0, 29999}, 30000, {0, 29999}},
      {"the last of several pauses counts", {0, 40000, 80000, 80500}, 90000, {0, 500}},
      {"silence after the last note is not a pause between ideas", {0, 500}, 300000, {0, 500}},
      {"nothing but what is younger than ten minutes", {0, 1000, 600500}, 601000, {0}},
  };
  for (const Case& c : cases) {
    RecentRing ring;
    for (std::uint32_t t : c.notes) ring.Push({t, On(1, 60)});
    Take take = ring.RecentTake(c.now);
    EXPECT_EQ(Times(take), c.expected) << c.what;
    if (!c.expected.empty()) {
      EXPECT_EQ(take.endMs, c.now - c.notes[c.notes.size() - c.expected.size()]) << c.what;
    }
  }
}

TEST(RecentRing, NothingPlayedGivesATakeWithoutNotes) {
  RecentRing ring;
  EXPECT_FALSE(ring.RecentTake(1000).HasNotes());
  ring.Push({10, Program(1, 5)});
  ring.Push({20, Off(1, 60)});
  EXPECT_FALSE(ring.RecentTake(1000).HasNotes());
  ring.Push({30, On(1, 60)});
  EXPECT_FALSE(ring.RecentTake(30 + kRecentSpanMs + 1).HasNotes());  // too old by now
}

TEST(RecentRing, IsBoundedAndKeepsTheInstrumentsOfWhatItDropped) {
  RecentRing ring(4);
  EXPECT_EQ(ring.MemoryBytes(), 4 * sizeof(TimedMessage));
  ring.Push({0, Program(2, 40)});
  ring.Push({1, On(2, 60)});
  ring.Push({2, Program(2, 41)});
  ring.Push({3, On(2, 61)});
  ring.Push({4, On(2, 62)});
  ring.Push({5, On(2, 63)});  // the first two are gone
  EXPECT_EQ(ring.size(), 4u);
  Take take = ring.RecentTake(10);
  EXPECT_EQ(take.programs[2], 41);
  ASSERT_EQ(take.messages.size(), 3u);  // from the first note: 61, 62, 63
  EXPECT_EQ(take.messages[0].message, On(2, 61));

  // Ten minutes later the old messages go as the new one comes.
  ring.Push({5 + kRecentSpanMs + 1, On(3, 70)});
  EXPECT_EQ(ring.size(), 1u);
  EXPECT_EQ(ring.RecentTake(6 + kRecentSpanMs + 1).programs[2], 41);
}

TEST(RecentRing, KeepsItsOrderWhenOldMessagesGoBeforeItIsFull) {
  // The oldest go by age before the ring has once been full, and then by
  // room: the messages kept stay the newest, in order.
  RecentRing ring(4);
  ring.Push({0, On(1, 60)});
  ring.Push({1, On(1, 61)});
  const std::uint32_t later = kRecentSpanMs + 2;
  for (std::uint32_t i = 0; i < 6; ++i) ring.Push({later + i, On(1, static_cast<int>(70 + i))});
  EXPECT_EQ(ring.size(), 4u);
  Take take = ring.RecentTake(later + 10);
  ASSERT_EQ(take.messages.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(take.messages[i].message, On(1, static_cast<int>(72 + i))) << i;
  }
}

TEST(RecentRing, AClockThatWrapsAroundKeepsItsOrder) {
  RecentRing ring;
  std::uint32_t t = 0xFFFFFF00u;
  ring.Push({t, On(1, 60)});
  ring.Push({t + 0x200u, On(1, 62)});  // past zero
  Take take = ring.RecentTake(t + 0x300u);
  EXPECT_EQ(Times(take), (std::vector<std::uint32_t>{0, 0x200}));
  EXPECT_EQ(take.endMs, 0x300u);
}

TEST(Recording, HoldsWhatWasPlayedBetweenStartAndStopWithTheInstrumentsOfTheStart) {
  RecorderState r;
  RecordMessage(r, {100, Program(1, 10)});
  RecordMessage(r, {150, On(1, 60)});  // before the start: only in the ring
  StartRecording(r, 1000);
  RecordMessage(r, {1200, On(1, 62)});
  StartRecording(r, 1300);  // already recording: nothing changes
  RecordMessage(r, {1500, Program(1, 11)});
  RecordMessage(r, {1700, Off(1, 62)});
  Take take = StopRecording(r, 2000);
  EXPECT_EQ(take.programs[1], 10);
  EXPECT_EQ(Times(take), (std::vector<std::uint32_t>{200, 500, 700}));
  EXPECT_EQ(take.endMs, 1000u);
  EXPECT_FALSE(r.recording);
  EXPECT_FALSE(StopRecording(r, 3000).HasNotes());     // not recording
  EXPECT_EQ(RecentTake(r, 2000).messages.size(), 4u);  // the ring holds everything
}

}  // namespace
}  // namespace oriwen
