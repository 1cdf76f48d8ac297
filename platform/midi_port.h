#pragma once
#include <cstdint>
#include <string>

namespace oriwen {

// Somewhere MIDI messages go: a device, a port that other programs read,
// the recorder. One short message: status in bits 0..7, data bytes in bits
// 8..15 and 16..23.
class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  virtual void SendShortMessage(std::uint32_t message) = 0;
};

// MIDI output devices of the machine; the one open receives the messages.
class MidiPort : public MidiOutput {
 public:
  virtual int DeviceCount() = 0;
  // The name the system gives a device (UTF-8); empty when it gives none.
  virtual std::string DeviceName(int) { return {}; }
  // Opens a device in place of the one open before.
  virtual bool Open(int deviceIndex) = 0;
};

// The MIDI ports that other programs read (a sequencer port, a JACK port),
// beside the device: none, or one of them, is open at a time.
class MidiOutPort : public MidiOutput {
 public:
  virtual int OutputCount() = 0;
  virtual std::string OutputName(int index) = 0;
  // The one open now, or -1.
  virtual int CurrentOutput() = 0;
  // Opens output INDEX in place of the one open now; -1 closes it. False
  // (and none open) when it cannot be opened.
  virtual bool OpenOutput(int index) = 0;
};

}  // namespace oriwen
