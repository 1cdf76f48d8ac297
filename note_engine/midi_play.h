#pragma once
#include <cstdint>

#include "note_engine/midi_fan_out.h"
#include "platform/midi_port.h"

namespace oriwen {

// The MIDI output component: short messages to the output device and to
// every further output (ports other programs read, the recorder).
class MIDIPlay {
 public:
  explicit MIDIPlay(MidiPort& port) : port_(port) {}

  // Opens a device; a device open before is sent the note-offs of what
  // sounds first, and the new one the instruments before anything else.
  bool OpenDevice(int deviceIndex);
  bool IsOpen() const { return open_; }
  int Device() const { return device_; }
  // Program change to number - 1; refused outside 1..127.
  bool SetInstrument(int number, int channel);
  bool NoteOn(int note, int channel);
  bool NoteOff(int note, int channel);

  // Further outputs beside the device (see MidiFanOut).
  bool AddOutput(MidiOutput& output) { return outputs_.Add(output, false); }
  void RemoveOutput(MidiOutput& output) { outputs_.Remove(output); }
  const MidiFanOut& outputs() const { return outputs_; }

 private:
  bool Send(int status, int data1, int data2);

  MidiPort& port_;
  MidiFanOut outputs_;
  bool open_ = false;
  int device_ = -1;
};

}  // namespace oriwen
