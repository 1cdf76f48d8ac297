// oriwen: the Linux program. Qt 6 widgets show the core's windows; MIDI
// device 0 is an embedded FluidSynth synthesizer.
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_window_layout.h"
#include "app/program.h"
#include "app/startup.h"
#include "platform/common/file_take_store.h"
#include "platform/common/profile_file_store.h"
#include "platform/common/take_files.h"
#include "platform/linux/desktop_session.h"
#include "platform/linux/embedded_synth.h"
#include "platform/linux/font_warm_up.h"
#include "platform/linux/key_capture.h"
#include "platform/linux/linux_midi.h"
#include "platform/linux/linux_process.h"
#include "platform/linux/options.h"
#include "platform/linux/qt_platform.h"
#include "platform/linux/rtmidi_out.h"
#include "platform/linux/session_platform.h"
#include "platform/linux/sound_notice.h"
#include "platform/linux/start_checks.h"

namespace {

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

bool HasDisplay(const std::vector<std::string>& toolkitArguments) {
  for (const std::string& a : toolkitArguments) {
    if (a == "-platform" || a == "--platform" || a == "-display") return true;
  }
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (auto v = Env(name); v && !v->empty()) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace oriwen;
  using namespace oriwen::linux_shell;

  std::vector<std::string> arguments(argv + 1, argv + argc);
  ParseResult parsed = ParseOptions(arguments, Env);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "oriwen: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", std::string(kMainWindowTitle).c_str());
    return 0;
  }
  // A wrong value is told first: it is wrong on any display.
  if (std::string why = CheckSoundOptions(options); !why.empty()) {
    std::fprintf(stderr, "oriwen: %s\n", why.c_str());
    return 2;
  }
  if (!HasDisplay(options.toolkitArguments)) {
    std::fputs(
        "oriwen: no display (DISPLAY and WAYLAND_DISPLAY are not set).\n"
        "Start it on a desktop, or on a virtual display:\n"
        "  xvfb-run -a -s '-screen 0 1280x1024x24' oriwen --wav-file out.wav\n"
        "or without any window at all: oriwen -platform offscreen\n",
        stderr);
    return 1;
  }
  // From here on the program starts a window: the fonts get ready on their
  // own thread while the display, the MIDI port and Qt are opened.
  FontWarmUp fonts;
  if (std::string why = ChooseQtPlatform(options.toolkitArguments); !why.empty()) {
    std::fprintf(stderr, "oriwen: %s\n", why.c_str());
    return 1;
  }
  if (int code = CheckBeforeStart(options); code >= 0) return code;

  // The MIDI port for other programs, open before the program starts so
  // that it hears the instruments: the one asked for, which must open, or
  // by default an ALSA sequencer port where there is a sequencer.
  RtMidiOutPorts midiOut(options.connect);
  {
    int alsa = midiOut.IndexOf(RtMidiOutPorts::Kind::Alsa);
    int jack = midiOut.IndexOf(RtMidiOutPorts::Kind::Jack);
    int wanted = options.midiOut == "jack"   ? jack
                 : options.midiOut == "alsa" ? alsa
                 : options.midiOut.empty()   ? alsa
                                             : -1;
    bool asked = !options.midiOut.empty() && options.midiOut != "none";
    if (asked && wanted < 0) {
      std::fprintf(stderr, "oriwen: --midi-out %s: this system has no %s\n",
                   options.midiOut.c_str(),
                   options.midiOut == "alsa" ? "ALSA sequencer (/dev/snd/seq)" : "JACK support");
      return 1;
    }
    if (wanted >= 0 && !midiOut.OpenOutput(wanted) && asked) {
      std::fprintf(stderr, "oriwen: --midi-out %s: %s\n", options.midiOut.c_str(),
                   midiOut.error().c_str());
      return 1;
    }
  }

  // Qt keeps the argument count and vector for its whole life.
  std::vector<std::string> toolkitArguments = options.toolkitArguments;
  toolkitArguments.insert(toolkitArguments.begin(), argc > 0 ? argv[0] : "oriwen");
  std::vector<char*> qtArgv;
  for (std::string& a : toolkitArguments) qtArgv.push_back(a.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(toolkitArguments.size());
  QApplication application(qtArgc, qtArgv.data());
  application.setQuitOnLastWindowClosed(false);
  fonts.ApplicationMade();
  // The controls' face (each control gets it fitted to its text), also
  // for the message boxes.
  QApplication::setFont(ControlFont());

  LinuxHooks hooks;
  QtWindows windows(hooks);
  QtTimers timers;
  LinuxMidi midi(options);
  ProfileFileStore store;
  store.failureEcho = stderr;  // a failed save is also said on standard error
  LinuxProcess process;
  FileTakeStore takes(XdgMusicDirectory(Env) / std::filesystem::u8path(kTakeFolderName),
                      [](const std::filesystem::path& folder) {
                        return QDesktopServices::openUrl(
                            QUrl::fromLocalFile(QString::fromStdString(folder.string())));
                      });
  QtMessages messages(windows);
  LinuxGlass glass;
  QtGlyphs glyphs;
  QtSound sound;
  sound.play = [&midi](std::span<const std::uint8_t> wav) { midi.PlayWav(wav); };
  KeyCapture keys(hooks, windows);
  MessagesWithDeviceReason shownMessages(messages, midi);
  shownMessages.backgroundFailure = [&keys] { return keys.BackgroundFailure(); };
  Program program(Ports{windows, timers, midi, store, process, shownMessages, hooks, glass, glyphs,
                        sound, midiOut, takes});
  EndWhenSynthFails(midi, messages, [&program] { return program.mainWindow; });
  TellWhenSoundGoes(midi.synth(), windows);

  bool looping = false;
  process.onEnd = [&looping](int code) {
    if (looping) QCoreApplication::exit(code);
  };
  // Queued: the loop ends once the event being handled is done.
  process.onEndLoop = [] {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  };

  // Every event of the windows, timers and keys goes to the program.
  windows.Attach(program);
  timers.Attach(program);
  keys.Attach(program);
  DesktopSession session(windows, program);
  const bool started = StartProgram(program);
  fonts.Finish();  // long done by now; the thread must not outlive the application
  if (!started || process.loopEnded) return process.exitCode;
  // The window is shown: the soundfont loads while it is drawn. Notes asked
  // for before it is loaded are kept and played then.
  midi.StartLoading();
  if (!options.recordFile.empty()) OnRecordWholeRun(program, options.recordFile);
  looping = true;
  session.Started();
  int code = QApplication::exec();
  return process.ended ? process.exitCode : code;
}
