#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace oriwen::linux_shell {

// A PCM WAV (8 or 16 bits, mono or stereo, any rate) as interleaved stereo
// float frames at RATE; nothing when the bytes are not such a file.
std::optional<std::vector<float>> DecodePcmWav(std::span<const std::uint8_t> wav, int rate);

// Short sounds played over the synthesizer's output: the audio thread adds
// what is playing to each period it renders. One sound plays at a time, as
// with an asynchronous play on Windows: a new one takes the place of the one
// still playing.
class WavMixer {
 public:
  // Starts SOUND (interleaved stereo frames at the output's rate). Returns
  // at once: the audio thread plays it.
  void Play(std::vector<float> sound);
  // Adds the next FRAMES frames of the sound playing to LEFT and RIGHT
  // (STEP floats apart). Called on the audio thread.
  void Mix(int frames, float* left, float* right, int step);
  bool Playing();

 private:
  std::mutex mutex_;  // held only to swap or step through the sound
  std::vector<float> sound_;
  std::size_t frame_ = 0;
};

}  // namespace oriwen::linux_shell
