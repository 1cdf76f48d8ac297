#pragma once
#include <cstdint>
#include <span>

namespace oriwen {

// Short sounds that never hold up the program.
class SoundPort {
 public:
  virtual ~SoundPort() = default;
  // The system's default beep (MessageBeep).
  virtual void Beep() = 0;
  // Plays a whole RIFF/WAVE file held in memory and returns at once; a sound
  // still playing is cut off.
  virtual void PlayWav(std::span<const std::uint8_t> wav) = 0;
};

}  // namespace oriwen
