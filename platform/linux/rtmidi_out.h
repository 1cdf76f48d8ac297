#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/midi_port.h"

class RtMidiOut;

namespace oriwen::linux_shell {

// The name of our client and port as other programs see it.
inline constexpr const char* kMidiPortName = "Oriwen电子琴";

// The MIDI ports other programs read, through RtMidi: an ALSA sequencer port
// (listed where the kernel has a sequencer) and a JACK MIDI port. The port
// opened is a virtual one that other programs connect to; with a
// destination to connect to (--connect NAME), our port is connected to the
// first destination port whose name contains NAME.
class RtMidiOutPorts : public MidiOutPort {
 public:
  enum class Kind { Alsa, Jack };
  explicit RtMidiOutPorts(std::string connect);
  ~RtMidiOutPorts() override;
  RtMidiOutPorts(const RtMidiOutPorts&) = delete;
  RtMidiOutPorts& operator=(const RtMidiOutPorts&) = delete;

  int OutputCount() override { return static_cast<int>(kinds_.size()); }
  std::string OutputName(int index) override;
  int CurrentOutput() override { return current_; }
  bool OpenOutput(int index) override;
  void SendShortMessage(std::uint32_t message) override;

  // The index of a kind, or -1 when this machine does not offer it.
  int IndexOf(Kind kind) const;
  // Why the last OpenOutput failed.
  const std::string& error() const { return error_; }

 private:
  std::vector<Kind> kinds_;
  std::string connect_;
  std::unique_ptr<RtMidiOut> out_;
  int current_ = -1;
  std::string error_;
};

// Whether the kernel offers an ALSA sequencer (/dev/snd/seq).
bool HasAlsaSequencer();

}  // namespace oriwen::linux_shell
