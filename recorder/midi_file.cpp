#include "recorder/midi_file.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace oriwen {
namespace {

constexpr std::string_view kFileTitle = "Oriwen电子琴";
constexpr std::uint32_t kMicrosecondsPerQuarter = 500000;  // 120 per minute: 1 tick = 1 ms

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value >> 16);
  Put16(out, value & 0xFFFFu);
}

// A variable-length quantity: seven bits a byte, the most significant first.
void PutVariable(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::array<std::uint8_t, 5> bytes{};
  std::size_t n = 0;
  do {
    bytes[n++] = static_cast<std::uint8_t>(value & 0x7Fu);
    value >>= 7;
  } while (value != 0);
  while (n > 1) out.push_back(static_cast<std::uint8_t>(bytes[--n] | 0x80u));
  out.push_back(bytes[0]);
}

// One track's events, each written with the time since the one before.
class TrackWriter {
 public:
  void Meta(std::uint32_t ms, std::uint8_t type, std::string_view data) {
    Delta(ms);
    bytes_.push_back(0xFF);
    bytes_.push_back(type);
    PutVariable(bytes_, static_cast<std::uint32_t>(data.size()));
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }
  void Message(std::uint32_t ms, std::uint32_t message) {
    Delta(ms);
    auto status = static_cast<std::uint8_t>(message & 0xFFu);
    bytes_.push_back(status);
    bytes_.push_back(static_cast<std::uint8_t>(DataByte1(message)));
    int kind = status & 0xF0;
    if (kind != 0xC0 && kind != 0xD0)
      bytes_.push_back(static_cast<std::uint8_t>(DataByte2(message)));
  }
  void AppendTo(std::vector<std::uint8_t>& file, std::uint32_t endMs) {
    Meta(endMs, 0x2F, {});
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    Put32(file, static_cast<std::uint32_t>(bytes_.size()));
    file.insert(file.end(), bytes_.begin(), bytes_.end());
  }

 private:
  void Delta(std::uint32_t ms) {
    ms = std::max(ms, last_);
    PutVariable(bytes_, ms - last_);
    last_ = ms;
  }
  std::vector<std::uint8_t> bytes_;
  std::uint32_t last_ = 0;
};

std::uint32_t NoteOff(int channel, int note) {
  return 0x80u | static_cast<std::uint32_t>(channel) | (static_cast<std::uint32_t>(note) << 8);
}

void WriteChannelTrack(const Take& take, int channel, std::vector<std::uint8_t>& file) {
  TrackWriter track;
  track.Meta(0, 0x03, ChannelTrackName(channel));
  if (int program = take.programs[static_cast<std::size_t>(channel)]; program >= 0) {
    track.Message(0, 0xC0u | static_cast<std::uint32_t>(channel) |
                         (static_cast<std::uint32_t>(program & 0x7F) << 8));
  }
  std::array<bool, 128> sounding{};
  for (const TimedMessage& m : take.messages) {
    if (MessageChannel(m.message) != channel) continue;
    std::uint32_t ms = std::min(m.ms, take.endMs);
    auto note = static_cast<std::size_t>(DataByte1(m.message));
    if (IsNoteOn(m.message)) {
      if (sounding[note]) track.Message(ms, NoteOff(channel, DataByte1(m.message)));
      sounding[note] = true;
      track.Message(ms, m.message);
    } else if (IsNoteOff(m.message)) {
      if (!sounding[note]) continue;
      sounding[note] = false;
      track.Message(ms, NoteOff(channel, DataByte1(m.message)) | (m.message & 0x7F0000u));
    } else if ((m.message & 0x80u) != 0 && StatusKind(m.message) != 0xF0) {
      track.Message(ms, m.message);
    }
  }
  for (int note = 0; note < 128; ++note) {
    if (sounding[static_cast<std::size_t>(note)]) track.Message(take.endMs, NoteOff(channel, note));
  }
  track.AppendTo(file, take.endMs);
}

}  // namespace

std::vector<std::uint8_t> StandardMidiFile(const Take& take) {
  std::array<bool, kMidiChannels> used{};
  for (const TimedMessage& m : take.messages) {
    if (IsNoteOn(m.message)) used[static_cast<std::size_t>(MessageChannel(m.message))] = true;
  }
  auto tracks = static_cast<std::uint32_t>(std::count(used.begin(), used.end(), true));
  if (tracks == 0) return {};

  std::vector<std::uint8_t> file{'M', 'T', 'h', 'd'};
  Put32(file, 6);
  Put16(file, 1);  // several tracks played together
  Put16(file, tracks + 1);
  Put16(file, kTicksPerQuarter);

  TrackWriter first;
  first.Meta(0, 0x03, kFileTitle);
  const char tempo[] = {static_cast<char>(kMicrosecondsPerQuarter >> 16),
                        static_cast<char>((kMicrosecondsPerQuarter >> 8) & 0xFF),
                        static_cast<char>(kMicrosecondsPerQuarter & 0xFF)};
  first.Meta(0, 0x51, std::string_view(tempo, 3));
  const char metre[] = {4, 2, 24, 8};  // 4/4, a click every quarter
  first.Meta(0, 0x58, std::string_view(metre, 4));
  first.AppendTo(file, take.endMs);

  for (int channel = 0; channel < kMidiChannels; ++channel) {
    if (used[static_cast<std::size_t>(channel)]) WriteChannelTrack(take, channel, file);
  }
  return file;
}

}  // namespace oriwen
