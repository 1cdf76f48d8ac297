// The show-first floor of the start-up benchmark: a bare Qt window of the
// main window's size, shown before anything else is done, and a FluidSynth
// synthesizer on the same soundfont loaded on a thread of its own, playing
// into a WAV file like the program under test. What the program does before
// its window maps is measured against this. With --texts the window also
// holds the main window's six buttons with their Chinese texts in the
// program's face, so that what drawing the first CJK text costs (the font
// configuration, the face, its glyphs) is in the floor too.
//   oriwen-floor-show-first [--texts] SOUNDFONT WAV_FILE
#include <fluidsynth.h>

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <cstring>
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
  const bool texts = argc > 1 && std::strcmp(argv[1], "--texts") == 0;
  if (texts) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fputs("usage: oriwen-floor-show-first [--texts] SOUNDFONT WAV_FILE\n", stderr);
    return 2;
  }
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  window.resize(415, 68);
  if (texts) {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Zen Hei Sharp")});
    font.setPixelSize(12);
    const char* names[] = {"可后台", "基本设置", "键位设置", "隐藏窗口", "虚拟琴键", "关于"};
    int left = 16;
    for (const char* name : names) {
      auto* button = new QPushButton(QString::fromUtf8(name), &window);
      button->setFont(font);
      button->setGeometry(left, 16, 64, 32);
      left += 64;
    }
  }
  window.show();
  Synth synth;
  std::thread loader([&synth, argv] { synth.Load(argv[1], argv[2]); });
  int code = QApplication::exec();
  loader.join();
  return code;
}
