#pragma once
#include <functional>
#include <memory>
#include <string>

// FluidSynth's types, kept out of the users of this header.
typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace oriwen::linux_shell {

// Fills an audio period: FRAMES stereo frames, the left channel at LEFT and
// the right at RIGHT, STEP floats apart. Called on the output's own thread.
class AudioRenderer {
 public:
  virtual ~AudioRenderer() = default;
  virtual void Render(int frames, float* left, float* right, int step) = 0;
};

// Where the synthesizer's sound goes. Pause and Resume are called from one
// thread at a time (the owner serialises them).
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Stops asking for sound: the output's thread sleeps until Resume.
  virtual void Pause() = 0;
  // Asks for sound again; false when the output cannot be had back.
  virtual bool Resume() = 0;
  // False for outputs whose timing is their content (a WAV file).
  virtual bool CanPause() const { return true; }
  // What the server granted, for diagnostics; empty when nothing is known.
  virtual std::string Granted() const { return {}; }

  // Told on the output's own thread when the sound server goes away (false,
  // with the reason) and when the output is back (true). An output that can
  // reconnect keeps trying by itself meanwhile; set before the server can go.
  std::function<void(bool available, const std::string& why)> onAvailability;
};

// PipeWire's native stream, asking the server for a quantum of PERIOD
// frames at RATE. Null, with the reason in error, when no PipeWire server
// answers (or the program was built without PipeWire). When the server goes
// away later, the output connects again as soon as it is back.
std::unique_ptr<AudioOutput> OpenPipeWireOutput(AudioRenderer& renderer, int rate, int period,
                                                std::string& error);

// Whether this program was built with PipeWire's native stream.
bool PipeWireBuiltIn();

// A PulseAudio stream (also PipeWire's Pulse service) asking for PERIODS x
// PERIOD frames of buffering. Null, with the reason in error, when no
// server answers (or the program was built without libpulse).
std::unique_ptr<AudioOutput> OpenPulseOutput(AudioRenderer& renderer, int rate, int period,
                                             int periods, std::string& error);
bool PulseBuiltIn();

// One of FluidSynth's audio drivers (alsa, pulseaudio, jack, ...) with
// SETTINGS as given, asking RENDERER for sound. Pausing closes the driver and resuming opens it
// again. Null when the driver cannot be opened.
std::unique_ptr<AudioOutput> OpenFluidDriverOutput(const std::string& name,
                                                   fluid_settings_t* settings,
                                                   AudioRenderer& renderer);

// A WAV file (16-bit stereo PCM at RATE) at PATH, written in real time by a
// thread of its own that asks RENDERER for PERIOD frames at a time, so that
// the file holds what a sound card would have played. Null, with the reason
// in error, when the file cannot be created.
std::unique_ptr<AudioOutput> OpenWavFileOutput(AudioRenderer& renderer, const std::string& path,
                                               int rate, int period, std::string& error);

// Whether a JACK server of this user seems to run (its socket exists), so
// that trying JACK does not make libjack complain when there is none.
bool JackServerRunning();

}  // namespace oriwen::linux_shell
