// The show-first floor of the start-up benchmark: a bare Qt window of the
// main window's size, shown before anything else is done, and a FluidSynth
// synthesizer on the same soundfont loaded on a thread of its own, playing
// into a WAV file like the program under test. What the program does before
// its window maps is measured against this.
//   oriwen-floor-show-first SOUNDFONT WAV_FILE
#include <fluidsynth.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <thread>

namespace {

struct Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_audio_driver_t* driver = nullptr;

  void Load(const char* soundfont, const char* wavFile) {
    settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", 48000);
    fluid_settings_setint(settings, "audio.period-size", 64);
    fluid_settings_setint(settings, "audio.periods", 2);
    fluid_settings_setstr(settings, "audio.driver", "file");
    fluid_settings_setstr(settings, "audio.file.name", wavFile);
    synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, soundfont, 1) == FLUID_FAILED) {
      std::fprintf(stderr, "oriwen-floor-show-first: %s cannot be loaded\n", soundfont);
      return;
    }
    driver = new_fluid_audio_driver(settings, synth);
  }

  ~Synth() {
    if (driver) delete_fluid_audio_driver(driver);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 3) {
    std::fputs("usage: oriwen-floor-show-first SOUNDFONT WAV_FILE\n", stderr);
    return 2;
  }
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  window.resize(415, 68);
  window.show();
  Synth synth;
  std::thread loader([&synth, argv] { synth.Load(argv[1], argv[2]); });
  int code = QApplication::exec();
  loader.join();
  return code;
}
