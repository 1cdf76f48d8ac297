#pragma once
#include <cstdint>
#include <span>

#include "platform/headless/machine.h"
#include "platform/sound_port.h"

namespace oriwen::headless {

class HeadlessSound : public SoundPort {
 public:
  explicit HeadlessSound(EffectSink& sink) : sink_(sink) {}
  void Beep() override;
  void PlayWav(std::span<const std::uint8_t> wav) override;

 private:
  EffectSink& sink_;
};

}  // namespace oriwen::headless
