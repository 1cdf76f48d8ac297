#pragma once
// The real Qt shell for the tests that run it: one QApplication for the test
// program, with the program's control face, and every port as the program
// builds them, MIDI device 0 taking every message and sounding nothing.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "app/program.h"
#include "platform/common/file_take_store.h"
#include "platform/common/no_midi_out_port.h"
#include "platform/common/profile_file_store.h"
#include "platform/linux/linux_process.h"
#include "platform/linux/qt_fonts.h"
#include "platform/linux/qt_platform.h"

namespace oriwen::linux_shell {

// Made on first use and never destroyed: Qt's own globals may go first at
// exit. Without a display (and unless QT_QPA_PLATFORM says otherwise) on
// the offscreen platform.
inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "oriwen_qt_test";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static QApplication* app = [] {
    auto* made = new QApplication(argc, argv);
    QApplication::setFont(ControlFont());  // as the program sets it
    return made;
  }();
  return *app;
}

// Lets Qt deliver what is due for about ms milliseconds.
inline void PumpEvents(int ms) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents,
                                    std::max(1, ms - static_cast<int>(clock.elapsed())));
  } while (clock.elapsed() < ms);
}

class NoMidi : public MidiPort {
 public:
  int DeviceCount() override { return 1; }
  bool Open(int) override { return true; }
  void SendShortMessage(std::uint32_t) override {}
};

// Every port of the Qt shell; Process is the program's own unless a test
// needs one of its own.
template <class Process = LinuxProcess>
struct QtShell {
  QtShell() { TestApplication(); }
  Ports ports() {
    return {windows, timers, midi,   store, process, messages,
            hooks,   glass,  glyphs, sound, midiOut, takes};
  }
  void Attach(Program& program) {
    windows.Attach(program);
    timers.Attach(program);
  }
  void Pump(int ms) { PumpEvents(ms); }

  LinuxHooks hooks;
  QtWindows windows{hooks};
  QtTimers timers;
  NoMidi midi;
  ProfileFileStore store;
  Process process;
  QtMessages messages{windows};
  LinuxGlass glass;
  QtGlyphs glyphs;
  QtSound sound;
  NoMidiOutPort midiOut;
  FileTakeStore takes{{}, {}};
};

}  // namespace oriwen::linux_shell
