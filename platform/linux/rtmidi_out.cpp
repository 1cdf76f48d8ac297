#include "platform/linux/rtmidi_out.h"

#include <RtMidi.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace oriwen::linux_shell {
namespace {

RtMidi::Api ApiOf(RtMidiOutPorts::Kind kind) {
  return kind == RtMidiOutPorts::Kind::Alsa ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}

// RtMidi reports through this instead of throwing once it is set.
void KeepError(RtMidiError::Type type, const std::string& text, void* data) {
  if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) return;
  *static_cast<std::string*>(data) = text;
}

// A JACK port sends what it was given at the server's next cycle: time for
// the last note-offs to leave before the port goes.
constexpr auto kDrainTime = std::chrono::milliseconds(50);

}  // namespace

bool HasAlsaSequencer() { return ::access("/dev/snd/seq", R_OK | W_OK) == 0; }

RtMidiOutPorts::RtMidiOutPorts(std::string connect) : connect_(std::move(connect)) {
  std::vector<RtMidi::Api> apis;
  RtMidi::getCompiledApi(apis);
  for (RtMidi::Api api : apis) {
    if (api == RtMidi::LINUX_ALSA && HasAlsaSequencer()) kinds_.push_back(Kind::Alsa);
    if (api == RtMidi::UNIX_JACK) kinds_.push_back(Kind::Jack);
  }
}

RtMidiOutPorts::~RtMidiOutPorts() { OpenOutput(-1); }

int RtMidiOutPorts::IndexOf(Kind kind) const {
  for (std::size_t i = 0; i < kinds_.size(); ++i) {
    if (kinds_[i] == kind) return static_cast<int>(i);
  }
  return -1;
}

std::string RtMidiOutPorts::OutputName(int index) {
  if (index < 0 || index >= OutputCount()) return {};
  return kinds_[static_cast<std::size_t>(index)] == Kind::Alsa ? "ALSA 音序器端口" : "JACK 端口";
}

bool RtMidiOutPorts::OpenOutput(int index) {
  if (out_) {
    if (kinds_[static_cast<std::size_t>(current_)] == Kind::Jack)
      std::this_thread::sleep_for(kDrainTime);
    out_.reset();
  }
  current_ = -1;
  if (index < 0) return index == -1;
  if (index >= OutputCount()) return false;
  error_.clear();
  try {
    auto out =
        std::make_unique<RtMidiOut>(ApiOf(kinds_[static_cast<std::size_t>(index)]), kMidiPortName);
    out->setErrorCallback(KeepError, &error_);
    if (connect_.empty()) {
      out->openVirtualPort(kMidiPortName);
    } else {
      unsigned found = out->getPortCount();
      for (unsigned i = 0; i < out->getPortCount(); ++i) {
        if (out->getPortName(i).find(connect_) != std::string::npos) {
          found = i;
          break;
        }
      }
      if (found == out->getPortCount()) {
        error_ = "no MIDI port named like \"" + connect_ + "\" to connect to";
        return false;
      }
      out->openPort(found, kMidiPortName);
    }
    // RtMidi reports a failure through the callback (a virtual port does
    // not count as open in its own book-keeping).
    if (!error_.empty()) return false;
    out_ = std::move(out);
  } catch (const RtMidiError& e) {
    error_ = e.getMessage();
    return false;
  }
  current_ = index;
  return true;
}

void RtMidiOutPorts::SendShortMessage(std::uint32_t message) {
  if (!out_) return;
  unsigned char bytes[3] = {static_cast<unsigned char>(message & 0xFF),
                            static_cast<unsigned char>((message >> 8) & 0x7F),
                            static_cast<unsigned char>((message >> 16) & 0x7F)};
  unsigned kind = bytes[0] & 0xF0u;
  out_->sendMessage(bytes, kind == 0xC0 || kind == 0xD0 ? 2 : 3);
}

}  // namespace oriwen::linux_shell
