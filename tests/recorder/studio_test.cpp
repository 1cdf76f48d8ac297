// Where the notes go besides the device (ports for other programs, the
// recorder), and the menu's commands: recording, saving what was just
// played, choosing the MIDI port.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/events.h"
#include "app/main_window_layout.h"
#include "app/studio_commands.h"
#include "note_engine/midi_fan_out.h"
#include "note_engine/note_engine.h"
#include "tests/test_program.h"

namespace oriwen::testing {
namespace {
namespace fs = std::filesystem;

struct Listening : MidiOutput {
  void SendShortMessage(std::uint32_t message) override { heard.push_back(message); }
  std::vector<std::uint32_t> heard;
};

TEST(MidiFanOut, ANewOutputGetsTheInstrumentsFirstAndARemovedOneTheNoteOffsOfWhatSounds) {
  MidiFanOut fan;
  Listening device, port;
  fan.Add(device, true);
  fan.Send(Msg(0xC1, 5));
  fan.Send(Msg(0xC6, 9));
  fan.Send(Msg(0x91, 60, 127));
  fan.Send(Msg(0x92, 62, 127));
  ASSERT_TRUE(fan.Add(port, false));
  EXPECT_FALSE(fan.Add(port, false));  // once only
  EXPECT_EQ(port.heard, (std::vector<std::uint32_t>{Msg(0xC1, 5), Msg(0xC6, 9)}));

  fan.Send(Msg(0x81, 60));
  fan.Send(Msg(0x81, 61));  // not sounding: only the device, which hears everything
  EXPECT_EQ(port.heard.back(), Msg(0x81, 60));
  EXPECT_EQ(device.heard.back(), Msg(0x81, 61));
  EXPECT_EQ(port.heard.size(), 3u);

  fan.Send(Msg(0x93, 64, 127));
  port.heard.clear();
  fan.Remove(port);
  EXPECT_EQ(port.heard, (std::vector<std::uint32_t>{Msg(0x82, 62), Msg(0x83, 64)}));
  fan.Send(Msg(0x91, 65, 127));
  EXPECT_EQ(port.heard.size(), 2u);  // gone
  EXPECT_TRUE(fan.Sounding(1, 65));
}

// A program with two MIDI ports for other programs, started with a key of
// row 1 at hand.
struct StudioTest : ::testing::Test {
  StudioTest() : t(Machine()) {}
  static headless::Machine Machine() {
    headless::Machine m;
    m.midiOutPorts = {"ALSA", "JACK"};
    return m;
  }
  void SetUp() override {
    t.platform->midiOut.OpenOutput(0);
    ASSERT_TRUE(t.Start());
    key = t.program->rows.keys[0][0];
  }
  std::vector<std::uint32_t>& Port(int n) {
    return t.platform->midiOut.received[static_cast<std::size_t>(n)];
  }
  void Play(std::int64_t afterMs) {
    t.platform->timers.Advance(afterMs, {});
    NoteKeyDown(t.program->noteEngine, key, 0);
    NoteKeyUp(t.program->noteEngine, key);
  }
  std::string LastMessage() {
    return t.platform->messages.shown.empty() ? "" : t.platform->messages.shown.back().text;
  }
  std::vector<fs::path> Takes() {
    std::vector<fs::path> files;
    fs::path folder = fs::u8path(t.platform->takes.Folder());
    if (fs::exists(folder)) {
      for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
    }
    return files;
  }
  TestProgram t;
  std::int32_t key = 0;
};

TEST_F(StudioTest, TheOpenPortHearsTheInstrumentsAndTheNotesAndASwitchLeavesNothingSounding) {
  // Started with port 0 open: the six instruments reached it.
  ASSERT_GE(Port(0).size(), 6u);
  EXPECT_EQ(Port(0)[0] & 0xF0u, 0xC0u);
  Play(0);  // a note that is not released: the row has no rest on release
  std::uint32_t note = Port(0).back();
  ASSERT_EQ(note & 0xF0u, 0x90u);

  RunStudioCommand(*t.program, StudioCommand::ChooseMidiOut, 1);
  EXPECT_EQ(Port(0).back(), (note & 0xFFFFu & ~0xF0u) | 0x80u) << "the old port's note-off";
  ASSERT_GE(Port(1).size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Port(1)[i] & 0xF0u, 0xC0u);  // instruments first
  Play(10);
  EXPECT_EQ(Port(1).back(), note);

  auto menu = StudioMenu(*t.program);
  auto ticked = std::find_if(menu.begin(), menu.end(), [](auto& r) { return r.checked; });
  ASSERT_NE(ticked, menu.end());
  EXPECT_EQ(ticked->text, "JACK");

  // Closing the program closes the port with the note-offs of what sounds.
  t.Close();
  EXPECT_EQ(Port(1).back() & 0xF0u, 0x80u);
  EXPECT_EQ(t.platform->midiOut.CurrentOutput(), -1);
}

TEST_F(StudioTest, ARecordingIsSavedAsANewFileAndTheMessageNamesIt) {
  RunStudioCommand(*t.program, StudioCommand::ToggleRecording, 0);
  EXPECT_EQ(StudioMenu(*t.program)[5].text, "停止录音");
  Play(100);
  Play(250);
  RunStudioCommand(*t.program, StudioCommand::ToggleRecording, 0);
  ASSERT_EQ(Takes().size(), 1u);
  EXPECT_NE(LastMessage().find(Takes()[0].filename().string()), std::string::npos) << LastMessage();
  std::ifstream in(Takes()[0], std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.substr(0, 4), "MThd");

  // A recording without a note writes nothing and says so.
  RunStudioCommand(*t.program, StudioCommand::ToggleRecording, 0);
  RunStudioCommand(*t.program, StudioCommand::ToggleRecording, 0);
  EXPECT_EQ(Takes().size(), 1u);
  EXPECT_NE(LastMessage().find("没有录到音符"), std::string::npos) << LastMessage();
}

TEST_F(StudioTest, WhatWasJustPlayedIsSavedWithoutHavingBeenRecorded) {
  RunStudioCommand(*t.program, StudioCommand::SaveRecent, 0);
  EXPECT_TRUE(Takes().empty());
  EXPECT_NE(LastMessage().find("没有演奏"), std::string::npos) << LastMessage();
  Play(1000);
  Play(40000);  // after a pause: the idea starts here
  Play(500);
  RunStudioCommand(*t.program, StudioCommand::SaveRecent, 0);
  ASSERT_EQ(Takes().size(), 1u);
  EXPECT_NE(LastMessage().find("已保存"), std::string::npos);
}

TEST_F(StudioTest, TheWholeRunIsWrittenToTheNamedFileWhenTheProgramCloses) {
  fs::path file = fs::path(t.machine.programDirectory) / "run.mid";
  RecordWholeRun(*t.program, file.string());
  Play(100);
  t.Close();
  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(Takes().empty());
  EXPECT_TRUE(t.platform->messages.shown.empty());  // no message at the close
}

// Hidden in the notification area, the program tells from its icon: a
// balloon names the file, and no message box waits for an answer. Where the
// desktop has no notification area the window is only minimised, and a
// message box tells.
TEST_F(StudioTest, WhileTheWindowIsInTheTrayTheIconsBalloonNamesTheSavedFile) {
  auto notices = [this] {
    std::vector<std::string> lines;
    for (const std::string& e : t.effects) {
      if (e.rfind("tray-notice ", 0) == 0) lines.push_back(e);
    }
    return lines;
  };
  OnControlEvent(*t.program, t.program->mainWindow, main_window::选择框_隐藏窗口, {});
  ASSERT_TRUE(t.platform->windows.TrayIconShown(t.program->mainWindow));
  Play(100);
  RunStudioCommand(*t.program, StudioCommand::SaveRecent, 0);
  ASSERT_EQ(Takes().size(), 1u);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(notices()[0].rfind("tray-notice information title=Oriwen电子琴 text=演奏已保存到\n", 0), 0u)
      << notices()[0];
  EXPECT_NE(notices()[0].find(Takes()[0].filename().string()), std::string::npos);
  EXPECT_TRUE(t.platform->messages.shown.empty());

  // Back on the screen, the icon is gone: a message box tells.
  OnTrayIcon(*t.program, t.program->mainWindow, TrayIconEvent::LeftButtonUp);
  RunStudioCommand(*t.program, StudioCommand::ToggleRecording, 0);
  RunStudioCommand(*t.program, StudioCommand::ToggleRecording, 0);
  EXPECT_EQ(notices().size(), 1u);
  EXPECT_NE(LastMessage().find("没有录到音符"), std::string::npos) << LastMessage();
}

TEST(StudioWithoutTray, ADesktopWithoutANotificationAreaIsToldByAMessageBox) {
  headless::Machine m;
  m.trayAvailable = false;
  TestProgram t(m);
  ASSERT_TRUE(t.Start());
  OnControlEvent(*t.program, t.program->mainWindow, main_window::选择框_隐藏窗口, {});
  RunStudioCommand(*t.program, StudioCommand::SaveRecent, 0);
  ASSERT_EQ(t.platform->messages.shown.size(), 1u);
  EXPECT_NE(t.platform->messages.shown[0].text.find("没有演奏"), std::string::npos);
}

TEST_F(StudioTest, TheTakeFolderIsShown) {
  RunStudioCommand(*t.program, StudioCommand::OpenTakeFolder, 0);
  EXPECT_EQ(t.effects.back(), "take-folder-shown " + t.platform->takes.Folder());
}

}  // namespace
}  // namespace oriwen::testing

namespace oriwen::testing {
namespace {

// A machine with three MIDI output devices and no ports for other programs:
// the menu lists the devices by name.
headless::Machine ThreeDevices() {
  headless::Machine m;
  m.midiDevices = 3;
  m.midiDeviceNames = {"Microsoft GS Wavetable Synth", "loopMIDI Port", "USB Synth"};
  return m;
}

std::string StoredDevice(TestProgram& t) {
  return t.platform->store.ReadProfileString("输出", "MIDI设备", "(none)",
                                             t.machine.programDirectory + "\\电子琴设置.ini", 1024);
}

TEST(MidiDeviceChoice, ADeviceIsChosenByNameKeptInItsOwnSectionAndOpenedAtTheNextStart) {
  headless::TemporaryDirectory dir;
  headless::Machine machine = ThreeDevices();
  machine.programDirectory = dir.path();
  {
    TestProgram t(machine);
    ASSERT_TRUE(t.Start());
    EXPECT_EQ(t.program->midi.Device(), 0);
    auto menu = StudioMenu(*t.program);
    ASSERT_EQ(menu[2].text, "loopMIDI Port");
    EXPECT_TRUE(menu[1].checked);
    t.Close();
    EXPECT_EQ(StoredDevice(t), "(none)") << "nothing written until the player chooses";
  }
  {
    TestProgram t(machine);
    ASSERT_TRUE(t.Start());
    NoteKeyDown(t.program->noteEngine, t.program->rows.keys[0][0], 0);  // sounds on device 0
    t.effects.clear();
    RunStudioCommand(*t.program, StudioCommand::ChooseMidiDevice, 2);
    EXPECT_EQ(t.program->midi.Device(), 2);
    // The old device hears the note-off, then the new one is opened and
    // given the instruments before anything else.
    auto open = std::find(t.effects.begin(), t.effects.end(), "midi-open 2 ok");
    ASSERT_NE(open, t.effects.end());
    EXPECT_NE(std::find_if(t.effects.begin(), open,
                           [](auto& e) { return e.find("note-off") != std::string::npos; }),
              open);
    EXPECT_NE((open + 1)->find("program-change"), std::string::npos) << *(open + 1);
    EXPECT_EQ(StoredDevice(t), "USB Synth");
    t.Close();
  }
  {
    TestProgram t(machine);  // the choice is back at the next start
    ASSERT_TRUE(t.Start());
    EXPECT_EQ(t.program->midi.Device(), 2);
    t.Close();
  }
  {
    headless::Machine without = machine;  // the USB synthesizer unplugged
    without.midiDevices = 2;
    without.midiDeviceNames.pop_back();
    TestProgram t(without);
    ASSERT_TRUE(t.Start());
    EXPECT_EQ(t.program->midi.Device(), 0);
    t.Close();
    EXPECT_EQ(StoredDevice(t), "USB Synth") << "the choice is kept for when it is back";
  }
}

}  // namespace
}  // namespace oriwen::testing
