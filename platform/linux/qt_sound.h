#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "platform/sound_port.h"

namespace oriwen::linux_shell {

// The desktop's beep, and WAVs from memory handed to whoever plays them.
class QtSound : public SoundPort {
 public:
  void Beep() override;
  void PlayWav(std::span<const std::uint8_t> wav) override;
  // Plays a WAV without waiting; the program mixes it into its own audio
  // output. Unset, WAVs are not heard.
  std::function<void(std::span<const std::uint8_t>)> play;
};

}  // namespace oriwen::linux_shell
