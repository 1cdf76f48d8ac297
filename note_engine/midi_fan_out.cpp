#include "note_engine/midi_fan_out.h"

namespace oriwen {
namespace {

std::uint32_t Status(int kind, std::size_t channel) {
  return static_cast<std::uint32_t>(kind) | static_cast<std::uint32_t>(channel);
}

}  // namespace

void MidiFanOut::Send(std::uint32_t message) {
  auto kind = message & 0xF0u;
  auto channel = static_cast<std::size_t>(message & 0x0Fu);
  auto note = static_cast<std::size_t>((message >> 8) & 0x7Fu);
  bool on = kind == 0x90u && ((message >> 16) & 0x7Fu) != 0;
  bool off = kind == 0x80u || (kind == 0x90u && !on);
  bool changes = true;
  if (on) {
    sounding_[channel].set(note);
  } else if (off) {
    changes = sounding_[channel].test(note);
    sounding_[channel].reset(note);
  } else if (kind == 0xC0u) {
    programs_[channel] = static_cast<int>(note);
  }
  for (std::size_t i = 0; i < count_; ++i) {
    if (changes || outputs_[i].everyMessage) outputs_[i].output->SendShortMessage(message);
  }
}

bool MidiFanOut::Add(MidiOutput& output, bool everyMessage) {
  if (Has(output) || count_ == outputs_.size()) return false;
  for (std::size_t channel = 0; channel < programs_.size(); ++channel) {
    if (programs_[channel] >= 0) {
      output.SendShortMessage(Status(0xC0, channel) | static_cast<std::uint32_t>(programs_[channel])
                                                          << 8);
    }
  }
  outputs_[count_++] = {&output, everyMessage};
  return true;
}

void MidiFanOut::Remove(MidiOutput& output) {
  for (std::size_t i = 0; i < count_; ++i) {
    if (outputs_[i].output != &output) continue;
    for (std::size_t channel = 0; channel < sounding_.size(); ++channel) {
      for (std::size_t note = 0; note < 128; ++note) {
        if (sounding_[channel].test(note)) {
          output.SendShortMessage(Status(0x80, channel) | static_cast<std::uint32_t>(note) << 8);
        }
      }
    }
    for (std::size_t j = i + 1; j < count_; ++j) outputs_[j - 1] = outputs_[j];
    outputs_[--count_] = {};
    return;
  }
}

bool MidiFanOut::Has(const MidiOutput& output) const {
  for (std::size_t i = 0; i < count_; ++i) {
    if (outputs_[i].output == &output) return true;
  }
  return false;
}

bool MidiFanOut::Sounding(int channel, int note) const {
  if (channel < 0 || channel > 15 || note < 0 || note > 127) return false;
  return sounding_[static_cast<std::size_t>(channel)].test(static_cast<std::size_t>(note));
}

}  // namespace oriwen
