// The floor of the start-up benchmark: a bare Qt window of the main
// window's size and a FluidSynth synthesizer with FluidSynth's defaults on
// the same soundfont, playing into a WAV file like the program under test.
//   oriwen-floor SOUNDFONT WAV_FILE
#include <fluidsynth.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 3) {
    std::fputs("usage: oriwen-floor SOUNDFONT WAV_FILE\n", stderr);
    return 2;
  }
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", 48000);
  fluid_settings_setint(settings, "audio.period-size", 64);
  fluid_settings_setint(settings, "audio.periods", 2);
  fluid_settings_setstr(settings, "audio.driver", "file");
  fluid_settings_setstr(settings, "audio.file.name", argv[2]);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (fluid_synth_sfload(synth, argv[1], 1) == FLUID_FAILED) return 1;
  fluid_audio_driver_t* driver = new_fluid_audio_driver(settings, synth);
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  window.resize(415, 68);
  window.show();
  int code = QApplication::exec();
  delete_fluid_audio_driver(driver);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return code;
}
