// The embedded synthesizer really sounds: notes rendered into memory (no
// audio driver) have the pitch of their MIDI note, and a program change
// changes the sound.
#include "platform/linux/embedded_synth.h"
#include "platform/linux/linux_midi.h"

#include <fcntl.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/linux/wav_mixer.h"
#include "wizard/key_recording.h"

namespace oriwen::linux_shell {
namespace {

constexpr int kRate = 48000;

std::uint32_t Msg(unsigned status, unsigned d1, unsigned d2 = 0) {
  return status | (d1 << 8) | (d2 << 16);
}

std::vector<float> Render(EmbeddedSynth& synth, int frames) {
  std::vector<float> left(static_cast<std::size_t>(frames)), right(left.size());
  fluid_synth_write_float(synth.synth(), frames, left.data(), 0, 1, right.data(), 0, 1);
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = 0.5f * (left[i] + right[i]);
  return left;
}

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += double(x) * x;
  return std::sqrt(sum / double(s.size()));
}

// The fundamental by autocorrelation: the first lag (80..1000 Hz) whose
// normalised correlation comes near the best, refined by a parabola.
double Pitch(const std::vector<float>& s) {
  int minLag = kRate / 1000, maxLag = kRate / 80;
  std::vector<double> r(static_cast<std::size_t>(maxLag + 2));
  double energy = 0;
  for (float x : s) energy += double(x) * x;
  for (int lag = minLag; lag <= maxLag + 1; ++lag) {
    double sum = 0;
    for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < s.size(); ++i) {
      sum += double(s[i]) * s[i + static_cast<std::size_t>(lag)];
    }
    r[static_cast<std::size_t>(lag)] = sum / energy;
  }
  double best = 0;
  for (int lag = minLag; lag <= maxLag; ++lag)
    best = std::max(best, r[static_cast<std::size_t>(lag)]);
  for (int lag = minLag + 1; lag <= maxLag; ++lag) {
    auto at = [&](int l) { return r[static_cast<std::size_t>(l)]; };
    if (at(lag) >= 0.9 * best && at(lag) >= at(lag - 1) && at(lag) >= at(lag + 1)) {
      double a = at(lag - 1), b = at(lag), c = at(lag + 1);
      double shift = 0.5 * (a - c) / (a - 2 * b + c);
      return kRate / (lag + shift);
    }
  }
  return 0;
}

// Relative strengths of the first eight harmonics of f0 (Goertzel).
std::vector<double> Harmonics(const std::vector<float>& s, double f0) {
  std::vector<double> h;
  double total = 0;
  for (int k = 1; k <= 8; ++k) {
    double w = 2 * std::numbers::pi * k * f0 / kRate, coeff = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (float x : s) {
      double s0 = x + coeff * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    h.push_back(std::sqrt(s1 * s1 + s2 * s2 - coeff * s1 * s2));
    total += h.back();
  }
  for (double& v : h) v /= total;
  return h;
}

class EmbeddedSynthSound : public ::testing::Test {
 protected:
  void SetUp() override {
    Options o;
    o.sampleRate = kRate;
    synth = std::make_unique<EmbeddedSynth>(o);
    ASSERT_TRUE(synth->OpenSynth()) << synth->error();
  }
  // Half a second of a note on channel 1, its attack left out.
  std::vector<float> PlayNote(int note) {
    synth->Send(Msg(0x91, static_cast<unsigned>(note), 127));
    Render(*synth, kRate / 10);
    std::vector<float> sound = Render(*synth, kRate / 2);
    synth->Send(Msg(0x81, static_cast<unsigned>(note), 0));
    Render(*synth, kRate);  // let it die away
    return sound;
  }
  std::unique_ptr<EmbeddedSynth> synth;
};

TEST_F(EmbeddedSynthSound, IsSilentUntilANoteSoundsAtItsPitch) {
  EXPECT_LT(Rms(Render(*synth, kRate / 10)), 1e-6);
  std::vector<float> c4 = PlayNote(60);
  EXPECT_GT(Rms(c4), 0.01);
  EXPECT_NEAR(Pitch(c4), 261.63, 261.63 * 0.01);  // within a sixth of a semitone
  EXPECT_NEAR(Pitch(PlayNote(69)), 440.0, 440.0 * 0.01);
  // A note-off ends it.
  EXPECT_LT(Rms(Render(*synth, kRate / 10)), 1e-3);
}

TEST_F(EmbeddedSynthSound, AProgramChangeChangesTheSoundButNotThePitch) {
  std::vector<double> piano = Harmonics(PlayNote(60), 261.63);
  synth->Send(Msg(0xC1, 73));  // flute
  std::vector<float> flute = PlayNote(60);
  EXPECT_NEAR(Pitch(flute), 261.63, 261.63 * 0.01);
  std::vector<double> other = Harmonics(flute, 261.63);
  double distance = 0;
  for (std::size_t k = 0; k < piano.size(); ++k) distance += std::abs(piano[k] - other[k]);
  EXPECT_GT(distance, 0.2) << "the harmonics of piano and flute should differ";
  // Channel 2 still plays the piano.
  synth->Send(Msg(0x92, 60, 127));
  Render(*synth, kRate / 10);
  std::vector<double> channel2 = Harmonics(Render(*synth, kRate / 2), 261.63);
  double same = 0;
  for (std::size_t k = 0; k < piano.size(); ++k) same += std::abs(piano[k] - channel2[k]);
  EXPECT_LT(same, distance / 2);
}

double PeakDbfs(const std::vector<float>& s) {
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::abs(x));
  return 20 * std::log10(double(peak) + 1e-12);
}

// Every row on the program's default instrument (program 1), as the
// program plays them at start-up with its default settings.
TEST_F(EmbeddedSynthSound, TheDefaultGainIsLoudYetAChordOnEveryRowDoesNotClip) {
  for (unsigned channel = 1; channel <= 5; ++channel) synth->Send(Msg(0xC0 | channel, 1));
  // The note of A on the default layout (row 4).
  synth->Send(Msg(0x94, 82, 127));
  double one = PeakDbfs(Render(*synth, kRate));
  synth->Send(Msg(0x84, 82, 0));
  Render(*synth, 2 * kRate);
  // A triad from the first key of each row (positions 15, 25, 38, 46, 53,
  // tonic 5): 15 notes at velocity 127.
  const unsigned rowNotes[5][3] = {
      {29, 33, 36}, {46, 50, 53}, {69, 72, 76}, {82, 86, 89}, {94, 98, 101}};
  for (unsigned row = 0; row < 5; ++row) {
    for (unsigned note : rowNotes[row]) synth->Send(Msg(0x91 + row, note, 127));
  }
  std::vector<float> chord = Render(*synth, 2 * kRate);
  double all = PeakDbfs(chord);
  EXPECT_GT(one, -20.0) << "one note should be about as loud as other players make it";
  EXPECT_LT(all, -1.0) << "fifteen notes at once should keep clear of full scale";
}

// A PCM WAV of FRAMES frames, each channel value given by SAMPLE.
std::vector<std::uint8_t> MakeWav(int channels, int bits, std::uint32_t rate,
                                  const std::vector<int>& samples) {
  std::vector<std::uint8_t> b;
  auto put = [&b](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tag = [&b](std::string_view t) {
    for (char c : t) b.push_back(static_cast<std::uint8_t>(c));
  };
  auto dataBytes = static_cast<std::uint32_t>(samples.size() * static_cast<std::size_t>(bits / 8));
  tag("RIFF");
  put(4 + 24 + 12 + 8 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(rate, 4);
  put(rate * static_cast<std::uint32_t>(channels * bits / 8), 4);
  put(static_cast<std::uint32_t>(channels * bits / 8), 2);
  put(static_cast<std::uint32_t>(bits), 2);
  tag("fact");  // a chunk the decoder passes over
  put(4, 4);
  put(static_cast<std::uint32_t>(samples.size()) / static_cast<std::uint32_t>(channels), 4);
  tag("data");
  put(dataBytes, 4);
  for (int v : samples) put(static_cast<std::uint32_t>(v), bits / 8);
  return b;
}

TEST(WavMixer, DecodesPcmToStereoAtTheOutputRateAndRefusesWhatItCannotPlay) {
  // 16-bit mono at the output's rate: both channels carry the samples.
  auto mono = DecodePcmWav(MakeWav(1, 16, kRate, {0, 16384, -32768}), kRate);
  ASSERT_TRUE(mono);
  EXPECT_EQ(*mono, (std::vector<float>{0, 0, 0.5f, 0.5f, -1, -1}));
  // 8-bit stereo at half the rate: twice the frames, interpolated between.
  auto stereo = DecodePcmWav(MakeWav(2, 8, kRate / 2, {128, 192, 192, 128}), kRate);
  ASSERT_TRUE(stereo);
  EXPECT_EQ(*stereo, (std::vector<float>{0, 0.5f, 0.25f, 0.25f, 0.5f, 0}));
  // The program's click (22,050 Hz, 680 samples) lasts as long at 48 kHz.
  auto click = DecodePcmWav(KeyClickSound(), kRate);
  ASSERT_TRUE(click);
  EXPECT_NEAR(double(click->size() / 2), 680.0 * kRate / 22050, 2);

  std::vector<std::uint8_t> wav = MakeWav(1, 16, kRate, {1, 2, 3});
  std::vector<std::uint8_t> notPcm = wav;
  notPcm[20] = 3;  // IEEE float
  std::vector<std::uint8_t> truncated(wav.begin(), wav.end() - 4);
  std::vector<std::uint8_t> threeChannels = MakeWav(3, 16, kRate, {1, 2, 3});
  for (const auto& bad : {notPcm, truncated, threeChannels, std::vector<std::uint8_t>{'R', 'I'}}) {
    EXPECT_FALSE(DecodePcmWav(bad, kRate));
  }
}

TEST(WavMixer, AddsTheSoundOverWhatIsRenderedAndANewSoundReplacesTheOld) {
  WavMixer mixer;
  mixer.Play({0.5f, -0.5f, 0.25f, 0.25f, 0.125f, 0});
  std::vector<float> left(2, 0.25f), right(2, 0.25f);
  mixer.Mix(2, left.data(), right.data(), 1);
  EXPECT_EQ(left, (std::vector<float>{0.75f, 0.5f}));
  EXPECT_EQ(right, (std::vector<float>{-0.25f, 0.5f}));
  mixer.Play({1, 1});                  // the third frame of the first sound is never heard
  std::vector<float> frames(4, 0.0f);  // interleaved: step 2
  mixer.Mix(2, frames.data(), frames.data() + 1, 2);
  EXPECT_EQ(frames, (std::vector<float>{1, 1, 0, 0}));
  EXPECT_FALSE(mixer.Playing());
}

TEST(LinuxMidi, OpeningFailsWithTheReasonWhenSoundfontOrDriverCannotBeHad) {
  Options noFont;
  noFont.soundfont = "/nonexistent/none.sf2";
  LinuxMidi a(noFont);
  EXPECT_FALSE(a.Open(0));
  EXPECT_NE(a.error().find("soundfont /nonexistent/none.sf2"), std::string::npos) << a.error();

  std::filesystem::path text = std::filesystem::path(::testing::TempDir()) / "not-a-font.sf2";
  std::ofstream(text) << "just text\n";
  Options notAFont;
  notAFont.soundfont = text.string();
  LinuxMidi c(notAFont);
  EXPECT_FALSE(c.Open(0));
  EXPECT_NE(c.error().find("is not a SoundFont file"), std::string::npos) << c.error();

  // With no file descriptor left the cause is named, not the file.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  int lowest = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowest, 0);
  close(lowest);
  rlimit none = saved;
  none.rlim_cur = static_cast<rlim_t>(lowest);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  LinuxMidi d(notAFont);
  bool opened = d.Open(0);
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_FALSE(opened);
  EXPECT_NE(d.error().find("cannot be opened: Too many open files (the limit of open files"),
            std::string::npos)
      << d.error();
  EXPECT_EQ(d.error().find("not a SoundFont"), std::string::npos) << d.error();

  Options noDriver;
  noDriver.audioDriver = "no-such-driver";
  LinuxMidi b(noDriver);
  EXPECT_FALSE(b.Open(0));
  EXPECT_NE(b.error().find("audio driver no-such-driver is not known"), std::string::npos)
      << b.error();
  // The same is found before start-up, with the drivers there are.
  std::string before = CheckSoundOptions(noDriver);
  EXPECT_EQ(before.rfind("--audio-driver no-such-driver is not known", 0), 0u) << before;
  EXPECT_NE(before.find("file"), std::string::npos) << before;

  EXPECT_EQ(LinuxMidi(Options{}).DeviceCount(), 1);
  EXPECT_FALSE(LinuxMidi(Options{}).Open(1));
}

TEST(LinuxMidi, MessagesSentBeforeOrWhileTheSoundfontLoadsArePlayedOnceItHasLoaded) {
  std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "loading.wav";
  Options o;
  o.wavFile = file.string();
  o.audioDriver = "file";
  LinuxMidi midi(o);
  ASSERT_TRUE(midi.Open(0));
  midi.SendShortMessage(Msg(0xC1, 48));  // strings, before the loading starts
  midi.StartLoading();
  midi.SendShortMessage(Msg(0x91, 60, 127));
  ASSERT_TRUE(midi.WaitUntilLoaded()) << midi.error();
  fluid_synth_t* synth = midi.synth().synth();
  int font = 0, bank = 0, program = 0;
  fluid_synth_get_program(synth, 1, &font, &bank, &program);
  EXPECT_EQ(program, 48);
  EXPECT_GT(fluid_synth_get_active_voice_count(synth), 0);
  std::filesystem::remove(file);
}

TEST(LinuxMidi, ASoundfontThatFailsToLoadAfterOpenIsReportedWithItsReason) {
  // The header of a soundfont, with nothing usable after it.
  std::filesystem::path broken = std::filesystem::path(::testing::TempDir()) / "broken.sf2";
  {
    std::ofstream out(broken, std::ios::binary);
    out.write("RIFF\x20\x00\x00\x00sfbkLIST", 16);
    out << std::string(32, '\xff');
  }
  Options o;
  o.soundfont = broken.string();
  o.audioDriver = "file";
  o.wavFile = (std::filesystem::path(::testing::TempDir()) / "broken.wav").string();
  LinuxMidi midi(o);
  std::string reported;
  midi.onLoadFailure = [&reported](const std::string& reason) { reported = reason; };
  ASSERT_TRUE(midi.Open(0));
  midi.SendShortMessage(Msg(0x91, 60, 127));
  EXPECT_FALSE(midi.WaitUntilLoaded());
  EXPECT_EQ(reported, "soundfont " + broken.string() + " cannot be loaded");
  EXPECT_EQ(midi.error(), reported);
  midi.SendShortMessage(Msg(0x91, 62, 127));  // nothing to play on, nothing kept
  std::filesystem::remove(broken);
}

TEST(LinuxMidi, TheSinkWritesEveryMessageAsAHexLine) {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("oriwen-sink-" + std::to_string(getpid()));
  Options o;
  o.midiSink = file.string();
  o.soundfont = "/nonexistent/none.sf2";  // the sink needs no synthesizer
  {
    LinuxMidi midi(o);
    ASSERT_TRUE(midi.Open(0));
    midi.SendShortMessage(Msg(0xC1, 0));
    midi.SendShortMessage(Msg(0x91, 0x3C, 0x7F));
    midi.SendShortMessage(Msg(0x86, 0x7F, 0));
  }
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "C1 00\n91 3C 7F\n86 7F 00\n");
  std::filesystem::remove(file);
}

TEST(LinuxMidi, TheFileDriverPlaysIntoAWavFileWithoutASoundCard) {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("oriwen-" + std::to_string(getpid()) + ".wav");
  Options o;
  o.wavFile = file.string();
  o.audioDriver = "file";
  {
    LinuxMidi midi(o);
    ASSERT_TRUE(midi.Open(0)) << midi.error();
    midi.StartLoading();
    midi.SendShortMessage(Msg(0x91, 60, 127));
    // The file driver renders in real time; give it some sound to write.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 44u + 4800u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
  bool sound = false;
  for (std::size_t i = 44; i + 1 < bytes.size() && !sound; i += 2) {
    sound = bytes[i] != 0 || bytes[i + 1] != 0;
  }
  EXPECT_TRUE(sound);
  std::filesystem::remove(file);
}

// The key click is mixed into what the synthesizer renders: with no note
// playing, the WAV file holds the click itself, sample for sample, and
// PlayWav returns before it has played.
TEST(LinuxMidi, TheKeyClickIsMixedIntoTheSynthesizersOutput) {
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("oriwen-click-" + std::to_string(getpid()) + ".wav");
  Options o;
  o.wavFile = file.string();
  o.audioDriver = "file";
  auto click = DecodePcmWav(KeyClickSound(), o.sampleRate);
  ASSERT_TRUE(click);
  {
    LinuxMidi midi(o);
    ASSERT_TRUE(midi.Open(0)) << midi.error();
    ASSERT_TRUE(midi.WaitUntilLoaded()) << midi.error();
    // The writer runs on its own thread, late on a loaded machine: wait for
    // what it has written rather than for the clock (at most 10 s each).
    auto waitForFrames = [&file](std::uintmax_t frames) {
      for (int i = 0; i < 1000; ++i) {
        std::error_code ec;
        if (std::filesystem::file_size(file, ec) >= 44 + 4 * frames && !ec) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    };
    waitForFrames(6000);  // 100 ms of silence, and the writer's buffer
    midi.PlayWav(KeyClickSound());
    std::uintmax_t before = std::filesystem::file_size(file);
    waitForFrames((before - 44) / 4 + 14400);  // the click and 300 ms after it
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  ASSERT_GT(bytes.size(), 44u);
  std::vector<int> left;
  for (std::size_t i = 44; i + 3 < bytes.size(); i += 4) {
    left.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  // Silence, then the click from its first non-zero sample on.
  std::size_t clickStart = 0;
  while (clickStart < click->size() / 2 && std::lround((*click)[clickStart * 2] * 32767) == 0) {
    ++clickStart;
  }
  std::size_t fileStart = 0;
  while (fileStart < left.size() && left[fileStart] == 0) ++fileStart;
  ASSERT_GE(fileStart, std::size_t{4800}) << "the file does not start silent";
  std::size_t length = click->size() / 2 - clickStart;
  ASSERT_GE(left.size(), fileStart + length) << "the click is cut off";
  for (std::size_t i = 0; i < length; ++i) {
    ASSERT_NEAR(left[fileStart + i], (*click)[(clickStart + i) * 2] * 32767, 1) << "sample " << i;
  }
  for (std::size_t i = fileStart + length; i < left.size(); ++i) {
    ASSERT_EQ(left[i], 0) << "sound after the click, at " << i;
  }
}

}  // namespace
}  // namespace oriwen::linux_shell
