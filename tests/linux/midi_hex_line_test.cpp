// The diagnostic MIDI sinks of both programs write a message's own bytes.
#include "platform/common/midi_hex_line.h"

#include <gtest/gtest.h>

namespace oriwen {
namespace {

TEST(MidiHexLine, WritesTheBytesTheMessageHas) {
  struct Case {
    std::uint32_t message;
    const char* line;
  };
  for (const Case& c : {
           Case{0x7F3C90, "90 3C 7F"},  // note-on
           Case{0x003C80, "80 3C 00"},  // note-off
           Case{0x7B00B3, "B3 00 7B"},  // controller
           Case{0x0001C1, "C1 01"},     // program change: two bytes
           Case{0x0040D2, "D2 40"},     // channel pressure: two bytes
           Case{0x4000E0, "E0 00 40"},  // pitch bend
           Case{0xFFFFFE, "FE"},        // active sensing: the status alone
       }) {
    EXPECT_EQ(MidiHexLine(c.message), c.line) << std::hex << c.message;
  }
}

}  // namespace
}  // namespace oriwen
