#include "platform/linux/wav_mixer.h"

#include <algorithm>
#include <string_view>

namespace oriwen::linux_shell {
namespace {

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool TagAt(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
  return std::equal(tag.begin(), tag.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char c, std::uint8_t x) { return static_cast<std::uint8_t>(c) == x; });
}

}  // namespace

std::optional<std::vector<float>> DecodePcmWav(std::span<const std::uint8_t> wav, int rate) {
  if (wav.size() < 12 || !TagAt(wav, 0, "RIFF") || !TagAt(wav, 8, "WAVE") || rate <= 0) {
    return std::nullopt;
  }
  int channels = 0, bits = 0;
  std::uint32_t sourceRate = 0;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  // Chunks follow each other, each padded to an even length.
  for (std::size_t at = 12; at + 8 <= wav.size();) {
    std::uint32_t size = Le32(wav, at + 4);
    std::size_t body = at + 8;
    if (size > wav.size() - body) return std::nullopt;
    if (TagAt(wav, at, "fmt ")) {
      if (size < 16 || Le16(wav, body) != 1) return std::nullopt;  // PCM only
      channels = Le16(wav, body + 2);
      sourceRate = Le32(wav, body + 4);
      bits = Le16(wav, body + 14);
    } else if (TagAt(wav, at, "data")) {
      data = wav.subspan(body, size);
      haveData = true;
    }
    at = body + size + (size & 1);
  }
  if (!haveData || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
      sourceRate == 0) {
    return std::nullopt;
  }
  std::size_t bytesPerFrame = static_cast<std::size_t>(channels * bits / 8);
  std::size_t sourceFrames = data.size() / bytesPerFrame;
  auto sample = [&](std::size_t frame, int channel) -> float {
    std::size_t at = frame * bytesPerFrame + static_cast<std::size_t>(channel * bits / 8);
    if (bits == 8) return (static_cast<float>(data[at]) - 128.0f) / 128.0f;
    return static_cast<float>(static_cast<std::int16_t>(Le16(data, at))) / 32768.0f;
  };
  // Linear interpolation to the output's rate.
  double step = static_cast<double>(sourceRate) / rate;
  auto frames = sourceFrames == 0
                    ? std::size_t{0}
                    : static_cast<std::size_t>(static_cast<double>(sourceFrames - 1) / step) + 1;
  std::vector<float> out(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    double position = static_cast<double>(i) * step;
    auto first = static_cast<std::size_t>(position);
    std::size_t second = std::min(first + 1, sourceFrames - 1);
    auto weight = static_cast<float>(position - static_cast<double>(first));
    for (int c = 0; c < 2; ++c) {
      int from = std::min(c, channels - 1);
      out[i * 2 + static_cast<std::size_t>(c)] =
          sample(first, from) + (sample(second, from) - sample(first, from)) * weight;
    }
  }
  return out;
}

void WavMixer::Play(std::vector<float> sound) {
  std::lock_guard lock(mutex_);
  sound_.swap(sound);
  frame_ = 0;
  // The sound it replaces is freed here, on the caller's thread.
}

void WavMixer::Mix(int frames, float* left, float* right, int step) {
  // The audio thread never waits: while a new sound is being put in place,
  // this period goes without it.
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock) return;
  std::size_t total = sound_.size() / 2;
  for (int i = 0; i < frames && frame_ < total; ++i, ++frame_) {
    left[i * step] += sound_[frame_ * 2];
    right[i * step] += sound_[frame_ * 2 + 1];
  }
}

bool WavMixer::Playing() {
  std::lock_guard lock(mutex_);
  return frame_ < sound_.size() / 2;
}

}  // namespace oriwen::linux_shell
