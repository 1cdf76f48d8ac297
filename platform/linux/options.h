#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oriwen::linux_shell {

// As loud as other players on the same soundfont, and still below full
// scale with a three-note chord on each of the five rows at velocity 127.
inline constexpr double kDefaultGain = 0.5;

// How the Linux program sounds, from its command line and environment.
struct Options {
  std::string soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  std::string audioDriver;  // empty: the first that works in the audio output table's order
  // Frames per period; with PipeWire the graph's quantum. 128 (2.7 ms at
  // 48 kHz) wakes the program and the server half as often as 64: at 64 the
  // wake-ups alone cost about as much CPU as another keyboard on FluidSynth
  // spends playing, and at 128 a key still reaches the server within 5 ms.
  int periodSize = 128;
  int periods = 2;
  int sampleRate = 48000;
  double gain = kDefaultGain;  // the synthesizer's output gain
  std::string wavFile;         // the file driver's output
  std::string midiSink;        // device 0 writes its messages here instead of playing
  // The MIDI port for other programs: "alsa", "jack", "none"; empty: an ALSA
  // sequencer port where the kernel has a sequencer, else none.
  std::string midiOut;
  std::string connect;     // connect our port to the first destination named like this
  bool noSynth = false;    // no embedded synthesizer: the notes go only to the port
  std::string recordFile;  // the whole run recorded into this file at the close
  bool help = false;
  bool version = false;                       // --version: print the version and end
  std::vector<std::string> toolkitArguments;  // everything left for Qt
};

// Reads the environment (ORIWEN_SOUNDFONT, ...) first, then the command
// line, which wins. A soundfont without a "/" is looked up among the
// system's soundfonts ("FluidR3_GM" is /usr/share/sounds/sf2/FluidR3_GM.sf2).
// Gives the reason when an option is unknown or its value is not usable.
struct ParseResult {
  Options options;
  std::string error;  // empty when the options are usable
};
ParseResult ParseOptions(const std::vector<std::string>& arguments,
                         const std::function<std::optional<std::string>(const char*)>& getEnv);

std::string HelpText();

// Audio latency of the options in milliseconds: periods x frames / rate.
double LatencyMs(const Options& options);

// What can be checked before the program starts, beyond each value's
// range: the reason when the options cannot work together or a file named
// by them cannot be written; empty when they can.
std::string CheckOptionFiles(const Options& options);

}  // namespace oriwen::linux_shell
