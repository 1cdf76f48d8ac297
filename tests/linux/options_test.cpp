#include "platform/linux/options.h"

#include <gtest/gtest.h>

#include <map>

namespace oriwen::linux_shell {
namespace {

ParseResult Parse(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
  return ParseOptions(args, [&env](const char* name) -> std::optional<std::string> {
    auto it = env.find(name);
    return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
  });
}

TEST(Options, DefaultToTheSmallSoundfontAndTwoPeriodsOf128FramesAt48kHz) {
  ParseResult r = Parse({});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.soundfont, "/usr/share/sounds/sf2/TimGM6mb.sf2");
  EXPECT_EQ(r.options.audioDriver, "");
  EXPECT_EQ(r.options.periods, 2);
  EXPECT_EQ(r.options.periodSize, 128);
  EXPECT_EQ(r.options.sampleRate, 48000);
  EXPECT_NEAR(LatencyMs(r.options), 5.333, 0.001);
  EXPECT_EQ(r.options.gain, kDefaultGain);
  EXPECT_FALSE(r.options.help);
}

TEST(Options, TheCommandLineWinsOverTheEnvironmentInEitherSpelling) {
  ParseResult r = Parse({"--period-size=64", "--audio-driver", "alsa", "--midi-sink", "/tmp/m"},
                        {{"ORIWEN_PERIOD_SIZE", "256"},
                         {"ORIWEN_PERIODS", "3"},
                         {"ORIWEN_AUDIO_DRIVER", "jack"},
                         {"ORIWEN_SAMPLE_RATE", "44100"},
                         {"ORIWEN_GAIN", "0.8"}});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.periodSize, 64);
  EXPECT_EQ(r.options.periods, 3);
  EXPECT_EQ(r.options.audioDriver, "alsa");
  EXPECT_EQ(r.options.sampleRate, 44100);
  EXPECT_EQ(r.options.midiSink, "/tmp/m");
  EXPECT_EQ(r.options.gain, 0.8);
  EXPECT_EQ(Parse({"--gain=1.25"}, {{"ORIWEN_GAIN", "0.8"}}).options.gain, 1.25);
}

TEST(Options, ASoundfontNameIsLookedUpAmongTheSystemSoundfonts) {
  EXPECT_EQ(Parse({"--soundfont", "FluidR3_GM"}).options.soundfont,
            "/usr/share/sounds/sf2/FluidR3_GM.sf2");
  EXPECT_EQ(Parse({}, {{"ORIWEN_SOUNDFONT", "FluidR3_GM.sf2"}}).options.soundfont,
            "/usr/share/sounds/sf2/FluidR3_GM.sf2");
  EXPECT_EQ(Parse({"--soundfont=./my.sf2"}).options.soundfont, "./my.sf2");
}

TEST(Options, AWavFileChoosesTheFileDriverUnlessADriverIsNamed) {
  EXPECT_EQ(Parse({"--wav-file", "out.wav"}).options.audioDriver, "file");
  EXPECT_EQ(Parse({}, {{"ORIWEN_WAV_FILE", "out.wav"}}).options.audioDriver, "file");
  EXPECT_EQ(Parse({"--wav-file", "out.wav", "--audio-driver", "alsa"}).options.audioDriver, "alsa");
}

TEST(Options, QtsOwnOptionsArePassedOnWithTheirValues) {
  ParseResult r = Parse({"-platform", "offscreen", "--periods", "4", "-reverse"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.toolkitArguments,
            (std::vector<std::string>{"-platform", "offscreen", "-reverse"}));
  EXPECT_EQ(r.options.periods, 4);
}

TEST(Options, UnusableValuesAndUnknownOptionsAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string reasonStart;
  };
  const Case cases[] = {
      {{"--period-size", "32"}, {}, "--period-size needs a whole number from 64"},
      {{"--periods=1"}, {}, "--periods needs"},
      {{"--sample-rate", "48k"}, {}, "--sample-rate needs"},
      {{"--periods"}, {}, "--periods needs a value"},
      {{"--soundfnt", "x"}, {}, "unknown option --soundfnt"},
      {{}, {{"ORIWEN_PERIODS", "zwei"}}, "ORIWEN_PERIODS: --periods needs"},
      {{"--gain", "loud"}, {}, "--gain needs a number from 0 to 10"},
      {{"--gain=11"}, {}, "--gain needs"},
      {{"--gain=-1"}, {}, "--gain needs"},
      {{"--gain="}, {}, "--gain needs"},
      {{"--gain=nan"}, {}, "--gain needs"},
      {{"--midi-out", "oss"}, {}, "--midi-out needs alsa, jack or none"},
      {{}, {{"ORIWEN_NO_SYNTH", "yes"}}, "ORIWEN_NO_SYNTH: --no-synth is 1 or 0"},
      {{"--midi-out=none", "--connect", "Synth"}, {}, "--connect Synth needs a MIDI port"},
  };
  for (const Case& c : cases) {
    std::string error = Parse(c.args, c.env).error;
    EXPECT_EQ(error.rfind(c.reasonStart, 0), 0u) << error;
  }
}

TEST(Options, TheMidiPortAndTheRecordingFromEitherSpelling) {
  ParseResult r =
      Parse({"--midi-out", "jack", "--connect=Synth", "--no-synth", "--record", "a.mid"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.midiOut, "jack");
  EXPECT_EQ(r.options.connect, "Synth");
  EXPECT_TRUE(r.options.noSynth);
  EXPECT_EQ(r.options.recordFile, "a.mid");
  ParseResult e = Parse(
      {}, {{"ORIWEN_MIDI_OUT", "none"}, {"ORIWEN_NO_SYNTH", "1"}, {"ORIWEN_RECORD", "b.mid"}});
  ASSERT_EQ(e.error, "");
  EXPECT_EQ(e.options.midiOut, "none");
  EXPECT_TRUE(e.options.noSynth);
  EXPECT_EQ(e.options.recordFile, "b.mid");
  EXPECT_EQ(Parse({}).options.midiOut, "");  // the sequencer's port where there is one
  EXPECT_FALSE(Parse({}, {{"ORIWEN_NO_SYNTH", "0"}}).options.noSynth);
}

TEST(Options, HelpNamesEveryOptionWithItsVariable) {
  EXPECT_TRUE(Parse({"--help"}).options.help);
  std::string help = HelpText();
  for (const char* word :
       {"--soundfont",   "ORIWEN_SOUNDFONT",   "--audio-driver", "ORIWEN_AUDIO_DRIVER",
        "--period-size", "ORIWEN_PERIOD_SIZE", "--periods",      "ORIWEN_PERIODS",
        "--sample-rate", "ORIWEN_SAMPLE_RATE", "--wav-file",     "ORIWEN_WAV_FILE",
        "--midi-sink",   "ORIWEN_MIDI_SINK",   "--midi-out",     "ORIWEN_MIDI_OUT",
        "--connect",     "ORIWEN_CONNECT",     "--no-synth",     "ORIWEN_NO_SYNTH",
        "--record",      "ORIWEN_RECORD"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

TEST(Options, FilesThatCannotBeWrittenAreRefusedUpFrontWithTheRealCause) {
  const std::string dir = ::testing::TempDir();
  struct Case {
    std::vector<std::string> args;
    std::string reason;  // empty: usable
  };
  const Case cases[] = {
      {{"--wav-file", dir + "/out.wav"}, ""},
      {{"--wav-file", "out.wav"}, ""},  // the working directory
      {{"--wav-file", "/nonexistent-dir/out.wav"},
       "--wav-file /nonexistent-dir/out.wav cannot be written: the directory /nonexistent-dir "
       "does not exist"},
      {{"--midi-sink", "/nonexistent-dir/m.txt"}, "--midi-sink /nonexistent-dir/m.txt cannot be"},
      // A file where a directory should be.
      {{"--wav-file", "/proc/self/status/out.wav"}, "--wav-file /proc/self/status/out.wav cannot"},
      // The sink replaces the synthesizer, so there would be nothing to write.
      {{"--wav-file", dir + "/out.wav", "--midi-sink", dir + "/m.txt"},
       "--wav-file and --midi-sink cannot be used together"},
      {{"--record", "/nonexistent-dir/take.mid"}, "--record /nonexistent-dir/take.mid cannot be"},
      {{"--wav-file", dir + "/out.wav", "--no-synth"},
       "--wav-file and --no-synth cannot be used together"},
  };
  for (const Case& c : cases) {
    ParseResult r = Parse(c.args);
    ASSERT_EQ(r.error, "");
    std::string error = CheckOptionFiles(r.options);
    if (c.reason.empty()) {
      EXPECT_EQ(error, "") << c.args[1];
    } else {
      EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }
  }
}

}  // namespace
}  // namespace oriwen::linux_shell
