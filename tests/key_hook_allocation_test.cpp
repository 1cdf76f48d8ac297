// The key hooks run for every keystroke of the desktop: they must not
// allocate. Every allocation of this test binary is counted while a hook runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "app/events.h"
#include "app/studio_commands.h"
#include "input/background_key_hook.h"
#include "input/foreground_key_hook.h"
#include "input/main_window_filter.h"
#include "settings/play_settings.h"
#include "test_program.h"

namespace {
bool counting = false;
int allocations = 0;

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace oriwen::testing {
namespace {

class SilentMidi : public MidiPort {
 public:
  int DeviceCount() override { return 1; }
  bool Open(int) override { return true; }
  void SendShortMessage(std::uint32_t) override { ++sent; }
  int sent = 0;
};

// A MIDI port for other programs, open.
class SilentPort : public MidiOutPort {
 public:
  int OutputCount() override { return 1; }
  std::string OutputName(int) override { return "port"; }
  int CurrentOutput() override { return 0; }
  bool OpenOutput(int) override { return true; }
  void SendShortMessage(std::uint32_t) override { ++sent; }
  int sent = 0;
};

// With every output there is: the device, a port for other programs and
// the recorder, recording.
TEST(KeyHooks, AllocateNothingPerKeystroke) {
  TestProgram t;
  SilentMidi midi;
  SilentPort port;
  Ports ports = t.platform->ports();
  Program p(Ports{ports.windows, ports.timers, midi, ports.store, ports.process, ports.messages,
                  ports.hooks, ports.glass, ports.glyphs, ports.sound, port, ports.takes});
  ASSERT_TRUE(StartProgram(p));
  RunStudioCommand(p, StudioCommand::ToggleRecording, 0);
  p.play.rowRestOnRelease = {1, 1, 1, 1, 1};
  static const WindowLayout kWizard{"LayoutWizard", "", 400, 300, {}};
  p.wizard.window = t.platform->windows.CreateFromLayout(kWizard, p.mainWindow, false);
  t.platform->windows.foreground = p.mainWindow;  // open, but not in front

  const KeyEvent keys[] = {{160, false, false}, {65, false, false}, {65, false, false},
                           {65, false, true},   {160, false, true}, {13, true, false},
                           {13, true, true},    {96, false, false}, {96, false, true},
                           {17, false, false},  {162, false, false}};  // Ctrl to each hook
  auto run = [&](auto hook) {
    counting = true;
    allocations = 0;
    for (const KeyEvent& k : keys) hook(p, k);
    counting = false;
    return allocations;
  };
  EXPECT_EQ(run([](Program& q, const KeyEvent& k) { ForegroundKeyHook(q.keyCapture, k, false); }),
            0);
  EXPECT_EQ(
      run([](Program& q, const KeyEvent& k) {
        MainWindowFilter(
            q.keyCapture, q.ports.windows, q.mainWindow, false,
            {k.up ? MainWindowMessageKind::KeyUp : MainWindowMessageKind::KeyDown, k.virtualKey});
      }),
      0);
  ASSERT_TRUE(InstallBackgroundKeyHook(p.keyCapture));
  EXPECT_EQ(run([](Program& q, const KeyEvent& k) { BackgroundKeyHook(q.keyCapture, k); }), 0);
  EXPECT_GT(midi.sent, 768 * 2);                   // the keys did play
  EXPECT_GT(port.sent, 6);                         // to the port too
  EXPECT_GT(p.recorder.take.size(), 0u);           // and were recorded
}

// A recording of some forty minutes of fast playing (more than 100000
// messages, far past the room made when it started): the recording timer
// makes room between the keystrokes, so that no keystroke allocates.
TEST(KeyHooks, AllocateNothingPerKeystrokeInALongRecording) {
  TestProgram t;
  SilentMidi midi;
  Ports ports = t.platform->ports();
  Program p(Ports{ports.windows, ports.timers, midi, ports.store, ports.process, ports.messages,
                  ports.hooks, ports.glass, ports.glyphs, ports.sound, ports.midiOut,
                  ports.takes});
  ASSERT_TRUE(StartProgram(p));
  p.play.rowRestOnRelease = {1, 1, 1, 1, 1};
  RunStudioCommand(p, StudioCommand::ToggleRecording, 0);
  int worst = 0;
  for (int second = 0; second < 2400; ++second) {
    counting = true;
    allocations = 0;
    for (int i = 0; i < 25; ++i) {  // 25 keystrokes a second: 50 messages
      ForegroundKeyHook(p.keyCapture, {65, false, false}, false);
      ForegroundKeyHook(p.keyCapture, {65, false, true}, false);
    }
    counting = false;
    worst = std::max(worst, allocations);
    t.platform->timers.Advance(1000, [&p](WindowId window, const std::string& timer) {
      OnTimerTick(p, window, timer);
    });
  }
  EXPECT_EQ(worst, 0);
  EXPECT_GE(p.recorder.take.size(), 2400u * 50u);
  // The take is whole when it is saved.
  Take take = StopRecording(p.recorder, t.platform->timers.NowMs());
  ASSERT_EQ(take.messages.size(), 2400u * 50u);
  EXPECT_EQ(take.messages.back().ms, take.messages.front().ms + 2399u * 1000u);
}

}  // namespace
}  // namespace oriwen::testing
