#pragma once
#include <cstdint>
#include <span>

#include "platform/sound_port.h"

namespace oriwen::win32 {

class Win32Sound : public SoundPort {
 public:
  void Beep() override;
  void PlayWav(std::span<const std::uint8_t> wav) override;
};

}  // namespace oriwen::win32
