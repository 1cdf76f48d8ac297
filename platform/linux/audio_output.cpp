#include "platform/linux/audio_output.h"

#include <fluidsynth.h>
#include <glob.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace oriwen::linux_shell {
namespace {

class FluidDriverOutput : public AudioOutput {
 public:
  FluidDriverOutput(std::string name, fluid_settings_t* settings, AudioRenderer& renderer)
      : name_(std::move(name)), settings_(settings), renderer_(renderer) {}
  ~FluidDriverOutput() override { Pause(); }

  bool Open() {
    if (driver_) return true;
    if (fluid_settings_setstr(settings_, "audio.driver", name_.c_str()) != FLUID_OK) return false;
    driver_ = new_fluid_audio_driver2(settings_, &FluidDriverOutput::Callback, this);
    return driver_ != nullptr;
  }
  void Pause() override {
    if (driver_) delete_fluid_audio_driver(driver_);
    driver_ = nullptr;
  }
  bool Resume() override { return Open(); }

 private:
  static int Callback(void* data, int frames, int, float*[], int outputs, float* out[]) {
    if (outputs < 2) return FLUID_FAILED;
    static_cast<FluidDriverOutput*>(data)->renderer_.Render(frames, out[0], out[1], 1);
    return FLUID_OK;
  }

  std::string name_;
  fluid_settings_t* settings_;
  AudioRenderer& renderer_;
  fluid_audio_driver_t* driver_ = nullptr;
};

class WavFileOutput : public AudioOutput {
 public:
  WavFileOutput(AudioRenderer& renderer, std::FILE* file, int rate, int period)
      : renderer_(renderer), file_(file), rate_(rate), period_(period) {
    WriteHeader();
    thread_ = std::thread([this] { Run(); });
  }
  ~WavFileOutput() override {
    stopping_.store(true);
    thread_.join();
    WriteHeader();
    std::fclose(file_);
  }
  WavFileOutput(const WavFileOutput&) = delete;
  WavFileOutput& operator=(const WavFileOutput&) = delete;

  void Pause() override {}
  bool Resume() override { return true; }
  bool CanPause() const override { return false; }

 private:
  void Run() {
    std::vector<float> left(static_cast<std::size_t>(period_)), right(left.size());
    std::vector<std::int16_t> frames(left.size() * 2);
    auto next = std::chrono::steady_clock::now();
    const auto length = std::chrono::nanoseconds(1'000'000'000LL * period_ / rate_);
    while (!stopping_.load()) {
      std::fill(left.begin(), left.end(), 0.0f);
      std::fill(right.begin(), right.end(), 0.0f);
      renderer_.Render(period_, left.data(), right.data(), 1);
      for (std::size_t i = 0; i < left.size(); ++i) {
        frames[i * 2] = ToS16(left[i]);
        frames[i * 2 + 1] = ToS16(right[i]);
      }
      dataBytes_ += std::fwrite(frames.data(), sizeof frames[0], frames.size(), file_) * 2;
      next += length;
      std::this_thread::sleep_until(next);
    }
  }

  static std::int16_t ToS16(float x) {
    float scaled = std::round(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
    return static_cast<std::int16_t>(scaled);
  }

  // The RIFF header with the sizes of what has been written so far.
  void WriteHeader() {
    std::array<std::uint8_t, 44> h{};
    auto put32 = [&h](std::size_t at, std::uint32_t v) {
      for (std::size_t i = 0; i < 4; ++i) h[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto put16 = [&h](std::size_t at, std::uint32_t v) {
      h[at] = static_cast<std::uint8_t>(v);
      h[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    auto data = static_cast<std::uint32_t>(dataBytes_);
    auto rate = static_cast<std::uint32_t>(rate_);
    std::memcpy(h.data(), "RIFF", 4);
    put32(4, 36 + data);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 2);  // stereo
    put32(24, rate);
    put32(28, rate * 4);
    put16(32, 4);
    put16(34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    put32(40, data);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h.data(), 1, h.size(), file_);
    std::fseek(file_, 0, SEEK_END);
  }

  AudioRenderer& renderer_;
  std::FILE* file_;
  int rate_;
  int period_;
  std::size_t dataBytes_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenWavFileOutput(AudioRenderer& renderer, const std::string& path,
                                               int rate, int period, std::string& error) {
  if (rate <= 0 || period <= 0) {
    error = "no rate or period";
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::string("cannot create ") + path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<WavFileOutput>(renderer, file, rate, period);
}

std::unique_ptr<AudioOutput> OpenFluidDriverOutput(const std::string& name,
                                                   fluid_settings_t* settings,
                                                   AudioRenderer& renderer) {
  auto output = std::make_unique<FluidDriverOutput>(name, settings, renderer);
  if (!output->Open()) return nullptr;
  return output;
}

bool JackServerRunning() {
  if (const char* server = std::getenv("JACK_DEFAULT_SERVER"); server && *server) return true;
  // jackd 2 keeps its sockets as /dev/shm/jack_NAME_UID_0, jackd 1 under
  // /dev/shm/jack-UID/.
  std::string uid = std::to_string(getuid());
  for (std::string pattern : {"/dev/shm/jack_*_" + uid + "_0", "/dev/shm/jack-" + uid}) {
    glob_t found{};
    bool any = glob(pattern.c_str(), 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    if (any) return true;
  }
  return false;
}

}  // namespace oriwen::linux_shell
