#include "platform/linux/options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace oriwen::linux_shell {
namespace {

struct OptionName {
  const char* flag;
  const char* env;
};

constexpr OptionName kSoundfont{"--soundfont", "ORIWEN_SOUNDFONT"};
constexpr OptionName kAudioDriver{"--audio-driver", "ORIWEN_AUDIO_DRIVER"};
constexpr OptionName kPeriodSize{"--period-size", "ORIWEN_PERIOD_SIZE"};
constexpr OptionName kPeriods{"--periods", "ORIWEN_PERIODS"};
constexpr OptionName kSampleRate{"--sample-rate", "ORIWEN_SAMPLE_RATE"};
constexpr OptionName kWavFile{"--wav-file", "ORIWEN_WAV_FILE"};
constexpr OptionName kMidiSink{"--midi-sink", "ORIWEN_MIDI_SINK"};
constexpr OptionName kGain{"--gain", "ORIWEN_GAIN"};
constexpr OptionName kMidiOut{"--midi-out", "ORIWEN_MIDI_OUT"};
constexpr OptionName kConnect{"--connect", "ORIWEN_CONNECT"};
constexpr OptionName kRecord{"--record", "ORIWEN_RECORD"};
// A switch: on the command line without a value, in the environment 1 or 0.
constexpr OptionName kNoSynth{"--no-synth", "ORIWEN_NO_SYNTH"};
constexpr OptionName kAll[] = {kSoundfont,  kAudioDriver, kPeriodSize, kPeriods,
                               kSampleRate, kWavFile,     kMidiSink,   kGain,
                               kMidiOut,    kConnect,     kRecord,     kNoSynth};

std::optional<int> Number(const std::string& text, int lowest, int highest) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

std::string SoundfontPath(const std::string& value) {
  if (value.empty() || value.find('/') != std::string::npos) return value;
  std::string file = value;
  if (file.size() < 4 || file.substr(file.size() - 4) != ".sf2") file += ".sf2";
  return "/usr/share/sounds/sf2/" + file;
}

// Applies one option's value; the reason when it is not usable.
std::string Apply(Options& o, const std::string& flag, const std::string& value) {
  auto number = [&](int& field, int lowest, int highest) -> std::string {
    auto n = Number(value, lowest, highest);
    if (!n) {
      return flag + " needs a whole number from " + std::to_string(lowest) + " to " +
             std::to_string(highest) + ", not \"" + value + "\"";
    }
    field = *n;
    return {};
  };
  if (flag == kSoundfont.flag) {
    o.soundfont = SoundfontPath(value);
  } else if (flag == kAudioDriver.flag) {
    o.audioDriver = value;
  } else if (flag == kPeriodSize.flag) {
    return number(o.periodSize, 64, 8192);
  } else if (flag == kPeriods.flag) {
    return number(o.periods, 2, 64);
  } else if (flag == kSampleRate.flag) {
    return number(o.sampleRate, 8000, 96000);
  } else if (flag == kWavFile.flag) {
    o.wavFile = value;
  } else if (flag == kMidiSink.flag) {
    o.midiSink = value;
  } else if (flag == kMidiOut.flag) {
    if (value != "alsa" && value != "jack" && value != "none") {
      return flag + " needs alsa, jack or none, not \"" + value + "\"";
    }
    o.midiOut = value;
  } else if (flag == kConnect.flag) {
    o.connect = value;
  } else if (flag == kRecord.flag) {
    o.recordFile = value;
  } else if (flag == kNoSynth.flag) {
    if (value != "0" && value != "1") return flag + " is 1 or 0, not \"" + value + "\"";
    o.noSynth = value == "1";
  } else if (flag == kGain.flag) {
    char* end = nullptr;
    double gain = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !(gain >= 0.0 && gain <= 10.0)) {
      return flag + " needs a number from 0 to 10, not \"" + value + "\"";
    }
    o.gain = gain;
  }
  return {};
}

const OptionName* FindFlag(const std::string& flag) {
  for (const OptionName& option : kAll) {
    if (flag == option.flag) return &option;
  }
  return nullptr;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& arguments,
                         const std::function<std::optional<std::string>(const char*)>& getEnv) {
  ParseResult result;
  Options& o = result.options;
  bool driverChosen = false;
  for (const OptionName& option : kAll) {
    if (auto value = getEnv(option.env); value && !value->empty()) {
      std::string error = Apply(o, option.flag, *value);
      if (!error.empty()) {
        result.error = std::string(option.env) + ": " + error;
        return result;
      }
      driverChosen |= option.flag == kAudioDriver.flag;
    }
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      o.help = true;
      continue;
    }
    if (argument == "--version") {
      o.version = true;
      continue;
    }
    if (argument == kNoSynth.flag) {
      o.noSynth = true;
      continue;
    }
    std::string flag = argument.substr(0, argument.find('='));
    const OptionName* option = FindFlag(flag);
    if (!option) {
      // Qt's own options (-platform, -display, ...) start with one dash.
      if (argument.rfind("--", 0) == 0 && argument != "--platform") {
        result.error = "unknown option " + argument + " (see --help)";
        return result;
      }
      o.toolkitArguments.push_back(argument);
      if (argument.rfind("-", 0) == 0 && i + 1 < arguments.size() &&
          arguments[i + 1].rfind("-", 0) != 0 &&
          (argument == "-platform" || argument == "--platform" || argument == "-display" ||
           argument == "-style" || argument == "-geometry")) {
        o.toolkitArguments.push_back(arguments[++i]);
      }
      continue;
    }
    std::string value;
    if (flag.size() < argument.size()) {
      value = argument.substr(flag.size() + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      result.error = flag + " needs a value";
      return result;
    }
    std::string error = Apply(o, flag, value);
    if (!error.empty()) {
      result.error = error;
      return result;
    }
    driverChosen |= flag == kAudioDriver.flag;
  }
  // A WAV file is written by FluidSynth's file driver.
  if (!o.wavFile.empty() && !driverChosen) o.audioDriver = "file";
  if (!o.connect.empty() && o.midiOut == "none") {
    result.error = "--connect " + o.connect + " needs a MIDI port, not --midi-out none";
  }
  return result;
}

namespace {

// Why FILE cannot be created or written, or empty. Nothing is created: a
// file that does not exist yet needs a writable directory.
std::string WhyNotWritable(const std::string& file) {
  if (access(file.c_str(), F_OK) == 0) {
    if (access(file.c_str(), W_OK) == 0) return {};
    return std::strerror(errno);
  }
  std::string::size_type slash = file.rfind('/');
  std::string directory = slash == std::string::npos ? "." : file.substr(0, slash);
  if (directory.empty()) directory = "/";
  struct stat info {};
  if (stat(directory.c_str(), &info) != 0) {
    int error = errno;
    if (error == ENOENT) return "the directory " + directory + " does not exist";
    return directory + ": " + std::strerror(error);
  }
  if (!S_ISDIR(info.st_mode)) return directory + " is not a directory";
  if (access(directory.c_str(), W_OK) != 0) {
    return "the directory " + directory + ": " + std::strerror(errno);
  }
  return {};
}

}  // namespace

std::string CheckOptionFiles(const Options& options) {
  // The sink takes the synthesizer's place, so a WAV file would stay empty.
  if (!options.wavFile.empty() && !options.midiSink.empty()) {
    return "--wav-file and --midi-sink cannot be used together: with --midi-sink "
           "nothing is played, so there would be no sound to write";
  }
  if (!options.wavFile.empty() && options.noSynth) {
    return "--wav-file and --no-synth cannot be used together: without the synthesizer "
           "there is no sound to write";
  }
  if (!options.recordFile.empty()) {
    if (std::string why = WhyNotWritable(options.recordFile); !why.empty()) {
      return "--record " + options.recordFile + " cannot be written: " + why;
    }
  }
  if (!options.wavFile.empty()) {
    if (std::string why = WhyNotWritable(options.wavFile); !why.empty()) {
      return "--wav-file " + options.wavFile + " cannot be written: " + why;
    }
  }
  if (!options.midiSink.empty()) {
    if (std::string why = WhyNotWritable(options.midiSink); !why.empty()) {
      return "--midi-sink " + options.midiSink + " cannot be written: " + why;
    }
  }
  return {};
}

double LatencyMs(const Options& options) {
  return 1000.0 * options.periods * options.periodSize / options.sampleRate;
}

std::string HelpText() {
  return "usage: oriwen [OPTION]...\n"
         "Oriwen电子琴 2.4: the computer keyboard as a musical instrument.\n"
         "\n"
         "Every option can also be given by the environment variable shown; the\n"
         "command line wins.\n"
         "  --soundfont FILE     General MIDI soundfont (ORIWEN_SOUNDFONT); a name\n"
         "                       without \"/\" is looked up in /usr/share/sounds/sf2,\n"
         "                       e.g. FluidR3_GM; default\n"
         "                       /usr/share/sounds/sf2/TimGM6mb.sf2\n"
         "  --audio-driver NAME  audio output (ORIWEN_AUDIO_DRIVER): pipewire,\n"
         "                       jack, pulseaudio, alsa, file, or another of\n"
         "                       FluidSynth's drivers; default the first of\n"
         "                       pipewire, jack, pulseaudio, alsa that works\n"
         "  --period-size N      frames per audio period, 64..8192\n"
         "                       (ORIWEN_PERIOD_SIZE); default 128\n"
         "  --periods N          audio periods, 2..64 (ORIWEN_PERIODS); default 2\n"
         "  --sample-rate N      sample rate in Hz, 8000..96000\n"
         "                       (ORIWEN_SAMPLE_RATE); default 48000\n"
         "  --wav-file FILE      play into a WAV file instead of a sound card (the\n"
         "                       file driver; ORIWEN_WAV_FILE)\n"
         "  --gain G             synthesizer gain, 0..10 (ORIWEN_GAIN); default 0.5\n"
         "  --midi-sink FILE     MIDI device 0 writes every short message to FILE\n"
         "                       as a line of hex bytes instead of playing it\n"
         "                       (ORIWEN_MIDI_SINK); no sound card needed\n"
         "  --midi-out alsa|jack|none\n"
         "                       a MIDI port named Oriwen电子琴 that other programs\n"
         "                       read (ORIWEN_MIDI_OUT): an ALSA sequencer port, a\n"
         "                       JACK MIDI port, or none; default an ALSA port when\n"
         "                       the system has a sequencer, else none\n"
         "  --connect NAME       connect our port to the first destination port whose\n"
         "                       name contains NAME (ORIWEN_CONNECT)\n"
         "  --no-synth           do not load the synthesizer: the notes go only to\n"
         "                       the MIDI port (ORIWEN_NO_SYNTH=1)\n"
         "  --record FILE.mid    record the whole run into FILE.mid, written when\n"
         "                       the program closes (ORIWEN_RECORD)\n"
         "  --version            the program's version\n"
         "  -h, --help           this text\n"
         "Qt's own options (-platform offscreen, -display :1, ...) are passed on.\n"
         "ORIWEN_INPUT_DIR names the directory of the keyboards' event devices that\n"
         "background mode reads on Wayland (default /dev/input).\n"
         "\n"
         "With PipeWire the stream asks for a 128-frame quantum (2.7 ms at 48 kHz;\n"
         "--period-size 64 halves it at about 1.5 times the CPU while playing);\n"
         "with ALSA or PulseAudio the buffer is periods x period size (5.3 ms).\n"
         "After 3 s of silence the audio stream is paused until the next note.\n"
         "The settings file\n"
         "电子琴设置.ini lives beside the program when its directory is writable,\n"
         "otherwise in $XDG_CONFIG_HOME/oriwen (~/.config/oriwen).\n";
}

}  // namespace oriwen::linux_shell
