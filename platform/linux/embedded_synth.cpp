#include "platform/linux/embedded_synth.h"

#include <fcntl.h>
#include <fluidsynth.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace oriwen::linux_shell {
namespace {

// Voices the synthesizer may sound at once. Five rows of chords with their
// release tails stay well below it; the default of 256 costs about 2 MiB
// more for voices that are never used.
constexpr int kPolyphony = 128;
// Below one step of 16-bit sound.
constexpr float kSilence = 1.0f / 32768.0f;

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Why PATH cannot be opened for reading; empty when it can.
std::string CannotOpen(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    close(fd);
    return {};
  }
  int error = errno;
  std::string why = std::strerror(error);
  rlimit limit{};
  if ((error == EMFILE || error == ENFILE) && getrlimit(RLIMIT_NOFILE, &limit) == 0) {
    why += " (the limit of open files, ulimit -n, is " + std::to_string(limit.rlim_cur) + ")";
  }
  return why;
}

}  // namespace

EmbeddedSynth::EmbeddedSynth(Options options) : options_(std::move(options)) {
  const char* timing = std::getenv("ORIWEN_AUDIO_TIMING");
  timing_ = timing && *timing && std::string(timing) != "0";
}

EmbeddedSynth::~EmbeddedSynth() {
  if (idleThread_.joinable()) {
    {
      std::lock_guard lock(outputMutex_);
      stopping_ = true;
    }
    idle_.store(true);
    idle_.notify_one();
    idleThread_.join();
  }
  output_.reset();  // before the synthesizer it renders
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

bool EmbeddedSynth::CheckBeforeLoading() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(options_.soundfont, ec)) {
    error_ = "soundfont " + options_.soundfont + " not found";
    return false;
  }
  // FluidSynth's check says "not a soundfont" for a file it cannot open at
  // all; the real cause (no file descriptor left, no permission) is named.
  if (std::string why = CannotOpen(options_.soundfont); !why.empty()) {
    error_ = "soundfont " + options_.soundfont + " cannot be opened: " + why;
    return false;
  }
  if (!fluid_is_soundfont(options_.soundfont.c_str())) {
    error_ = "soundfont " + options_.soundfont + " is not a SoundFont file (or cannot be read)";
    return false;
  }
  if (!options_.audioDriver.empty()) {
    auto names = AudioDriverNames();
    if (std::find(names.begin(), names.end(), options_.audioDriver) == names.end()) {
      error_ = "audio driver " + options_.audioDriver + " is not known";
      return false;
    }
  }
  return true;
}

bool EmbeddedSynth::OpenSynth() {
  if (synth_) return true;
  if (!CheckBeforeLoading()) return false;
  settings_ = new_fluid_settings();
  if (!settings_) {
    error_ = "FluidSynth settings cannot be created";
    return false;
  }
  fluid_settings_setint(settings_, "synth.midi-channels", 16);
  fluid_settings_setint(settings_, "synth.polyphony", kPolyphony);
  fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
  fluid_settings_setnum(settings_, "synth.gain", options_.gain);
  fluid_settings_setnum(settings_, "synth.sample-rate", options_.sampleRate);
  fluid_settings_setint(settings_, "audio.period-size", options_.periodSize);
  fluid_settings_setint(settings_, "audio.periods", options_.periods);
  fluid_settings_setint(settings_, "audio.jack.autoconnect", 1);
  fluid_settings_setstr(settings_, "audio.jack.id", "oriwen");
  synth_ = new_fluid_synth(settings_);
  if (!synth_) {
    error_ = "the FluidSynth synthesizer cannot be created";
    return false;
  }
  if (fluid_synth_sfload(synth_, options_.soundfont.c_str(), 1) == FLUID_FAILED) {
    std::string why = CannotOpen(options_.soundfont);
    error_ =
        "soundfont " + options_.soundfont + " cannot be loaded" + (why.empty() ? "" : ": " + why);
    delete_fluid_synth(synth_);
    synth_ = nullptr;
    return false;
  }
  return true;
}

bool EmbeddedSynth::OpenOutput(const std::string& name) {
  std::string why;
  output_ = OpenAudioOutput(name, {*this, options_, settings_}, why);
  if (!output_) {
    error_ = "audio driver " + name + " cannot be opened" + (why.empty() ? "" : ": " + why);
    return false;
  }
  driverName_ = name;
  output_->onAvailability = [this](bool available, const std::string& reason) {
    if (onOutputAvailability) onOutputAvailability(available, reason);
  };
  return true;
}

bool EmbeddedSynth::StartAudio() {
  if (output_) return true;
  if (!synth_ && !OpenSynth()) return false;
  bool opened = false;
  if (!options_.audioDriver.empty()) {
    opened = OpenOutput(options_.audioDriver);
  } else {
    std::string tried;
    for (const AudioOutputRow& row : AudioOutputTable()) {
      if (!row.worthTrying || !row.worthTrying()) continue;
      if ((opened = OpenOutput(row.name))) break;
      tried += tried.empty() ? row.name : std::string(", ") + row.name;
    }
    if (!opened) {
      error_ = "no sound output (tried " + tried + "; see --audio-driver, --wav-file)";
    }
  }
  if (!opened) return false;
  if (timing_) {
    std::string granted = output_->Granted();
    std::fprintf(stderr, "oriwen: audio output %s%s%s\n", driverName_.c_str(),
                 granted.empty() ? "" : ": ", granted.c_str());
  }
  if (output_->CanPause()) idleThread_ = std::thread([this] { PauseWhenIdle(); });
  return true;
}

void EmbeddedSynth::Render(int frames, float* left, float* right, int step) {
  fluid_synth_write_float(synth_, frames, left, 0, step, right, 0, step);
  sounds_.Mix(frames, left, right, step);
  // Nothing on this thread may wait (no lock, no output): the delay is
  // printed later by a thread that may.
  if (long long at = noteOnAt_.exchange(0); at != 0 && timing_) {
    renderDelayUs_.store((NowNs() - at) / 1000 * 2 + (noteResumed_ ? 1 : 0));
  }
  float peak = 0;
  for (int i = 0; i < frames; ++i) {
    peak = std::max({peak, std::abs(left[i * step]), std::abs(right[i * step])});
  }
  // A voice far into its decay may live on for seconds below what a 16-bit
  // output can even represent: what counts is whether anything is heard.
  if (peak >= kSilence) {
    silentFrames_.store(0);
    return;
  }
  long long silent = silentFrames_.fetch_add(frames) + frames;
  if (silent >= static_cast<long long>(idlePauseMs) * options_.sampleRate / 1000 &&
      !idle_.exchange(true)) {
    idle_.notify_one();
  }
}

void EmbeddedSynth::ReportRenderDelay() {
  long long delay = renderDelayUs_.exchange(-1);
  if (delay < 0) return;
  std::fprintf(stderr, "audio-latency %s %lld\n", delay % 2 ? "resumed" : "running", delay / 2);
}

void EmbeddedSynth::PauseWhenIdle() {
  for (;;) {
    idle_.wait(false);  // asleep until the renderer has heard enough silence
    ReportRenderDelay();
    std::lock_guard lock(outputMutex_);
    if (stopping_) return;
    // A note may have come since the renderer raised the flag.
    if (idle_.load() && !paused_) {
      output_->Pause();
      paused_ = true;
      if (timing_) std::fprintf(stderr, "oriwen: audio paused\n");
    }
    idle_.store(false);
    silentFrames_.store(0);
  }
}

void EmbeddedSynth::PlayWav(std::span<const std::uint8_t> wav) {
  if (!synth_ || !output_) return;
  auto sound = DecodePcmWav(wav, options_.sampleRate);
  if (!sound) return;
  std::lock_guard lock(outputMutex_);
  WakeOutput(NowNs());
  sounds_.Play(std::move(*sound));
}

void EmbeddedSynth::WakeOutput(long long start) {
  idle_.store(false);
  silentFrames_.store(0);
  if (!paused_) return;
  if (!output_->Resume()) {
    std::fprintf(stderr, "oriwen: audio driver %s cannot be opened again\n", driverName_.c_str());
  }
  paused_ = false;
  if (timing_) std::fprintf(stderr, "oriwen: audio resumed in %lld us\n", (NowNs() - start) / 1000);
}

void EmbeddedSynth::Send(std::uint32_t message) {
  if (!synth_) return;
  if (timing_) ReportRenderDelay();
  bool noteOn = (message & 0xF0) == 0x90 && ((message >> 16) & 0x7F) != 0;
  if (!noteOn || !output_ || !output_->CanPause()) {
    Apply(message);
    return;
  }
  long long start = NowNs();  // the delay of a note counts from here
  std::lock_guard lock(outputMutex_);
  bool resumed = paused_;
  WakeOutput(start);
  noteResumed_.store(resumed);
  noteOnAt_.store(start);
  Apply(message);
}

void EmbeddedSynth::Apply(std::uint32_t message) {
  int status = static_cast<int>(message & 0xFF);
  int data1 = static_cast<int>((message >> 8) & 0x7F);
  int data2 = static_cast<int>((message >> 16) & 0x7F);
  int channel = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, channel, data1); break;
    case 0x90:
      if (data2 == 0) {
        fluid_synth_noteoff(synth_, channel, data1);
      } else {
        fluid_synth_noteon(synth_, channel, data1, data2);
      }
      break;
    case 0xA0: fluid_synth_key_pressure(synth_, channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(synth_, channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(synth_, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, channel, data1); break;
    case 0xE0: fluid_synth_pitch_bend(synth_, channel, data1 | (data2 << 7)); break;
    default: break;  // system messages are not played
  }
}

std::string CheckSoundOptions(const Options& options) {
  if (std::string why = CheckOptionFiles(options); !why.empty()) return why;
  if (!options.audioDriver.empty() && options.midiSink.empty() &&
      !OwnOutputAvailable(options.audioDriver)) {
    auto names = AudioDriverNames();
    if (std::find(names.begin(), names.end(), options.audioDriver) == names.end()) {
      std::string known;
      for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
      return "--audio-driver " + options.audioDriver + " is not known; this program has " + known;
    }
  }
  return {};
}

}  // namespace oriwen::linux_shell
