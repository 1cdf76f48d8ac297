#include "platform/common/midi_hex_line.h"

namespace oriwen {

int MidiMessageLength(std::uint32_t message) {
  const unsigned status = message & 0xFFu;
  if (status < 0x80) return 1;  // no status byte: written as it is
  switch (status & 0xF0u) {
    case 0xC0:
    case 0xD0: return 2;
    case 0xF0:
      if (status == 0xF1 || status == 0xF3) return 2;
      if (status == 0xF2) return 3;
      return 1;
    default: return 3;
  }
}

std::string MidiHexLine(std::uint32_t message) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string line;
  const int length = MidiMessageLength(message);
  for (int i = 0; i < length; ++i) {
    const unsigned byte = (message >> (8 * i)) & 0xFFu;
    if (i > 0) line += ' ';
    line += kDigits[byte >> 4];
    line += kDigits[byte & 0xFu];
  }
  return line;
}

}  // namespace oriwen
