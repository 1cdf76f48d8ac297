#include "app/studio_commands.h"

#include <utility>

#include "app/main_window_layout.h"
#include "app/program.h"
#include "recorder/midi_file.h"
#include "recorder/recorder.h"
#include "settings/settings_file.h"

namespace oriwen {
namespace {

constexpr std::string_view kTitle = "Oriwen电子琴";

void Tell(Program& p, const std::string& text) {
  p.ports.messages.ShowMessageBox(p.mainWindow, text, kTitle, MessageButtons::Ok,
                                  MessageIcon::Information);
}

// What became of a save, for the player.
struct SaveOutcome {
  std::string text;
  bool failed = false;
};

// Writes a take.
SaveOutcome SaveTake(Program& p, const Take& take, const std::string& file) {
  std::vector<std::uint8_t> bytes = StandardMidiFile(take);
  if (bytes.empty()) return {"没有录到音符，没有保存文件。"};
  SavedTake saved =
      file.empty() ? p.ports.takes.SaveTake(bytes) : p.ports.takes.SaveTakeAs(file, bytes);
  if (!saved.error.empty()) return {"演奏没能保存：" + saved.error, true};
  return {"演奏已保存到\n" + saved.file};
}

// While the window is hidden in the notification area, the icon's balloon
// tells; a message box tells where there is no icon to speak from.
void Report(Program& p, const SaveOutcome& outcome) {
  WindowPort& w = p.ports.windows;
  if (w.TrayIconShown(p.mainWindow) &&
      w.ShowTrayNotice(p.mainWindow, kTitle, outcome.text, outcome.failed)) {
    return;
  }
  Tell(p, outcome.text);
}

void ChooseMidiOut(Program& p, int index) {
  MidiOutPort& port = p.ports.midiOut;
  if (index < -1 || index >= port.OutputCount()) return;
  p.midi.RemoveOutput(port);  // the note-offs of what sounds go to the old port
  if (!port.OpenOutput(index)) {
    Tell(p, "MIDI 输出 " + port.OutputName(index) + " 打不开。");
    return;
  }
  if (index >= 0) p.midi.AddOutput(port);  // the instruments first
}

// Another device in place of the one open: the old one gets the note-offs
// of what sounds, the new one the instruments; the choice is kept by name.
void ChooseMidiDevice(Program& p, int index) {
  int before = p.midi.Device();
  if (index < 0 || index >= p.ports.midi.DeviceCount() || index == before) return;
  if (!p.midi.OpenDevice(index)) {
    if (before >= 0) p.midi.OpenDevice(before);
    Tell(p, "MIDI 设备 " + p.ports.midi.DeviceName(index) + " 打不开。");
    return;
  }
  p.ports.store.WriteProfileString(kOutputSection, kMidiDeviceKey, p.ports.midi.DeviceName(index),
                                   SettingsFilePath(p.settingsFile));
}

// The device the player chose before, by name; device 0 stays open when no
// device has that name now (the key is kept for when it is back).
void OpenChosenDevice(Program& p) {
  std::string name = p.ports.store.ReadProfileString(kOutputSection, kMidiDeviceKey, "",
                                                     SettingsFilePath(p.settingsFile), 1024);
  if (name.empty()) return;
  for (int i = 1; i < p.ports.midi.DeviceCount(); ++i) {
    if (p.ports.midi.DeviceName(i) == name) {
      if (!p.midi.OpenDevice(i)) p.midi.OpenDevice(0);
      return;
    }
  }
}

// A recording and its timer, which keeps room for the take ahead.
void BeginRecording(Program& p) {
  StartRecording(p.recorder, p.ports.timers.NowMs());
  p.ports.timers.SetTimerPeriod(p.mainWindow, main_window::时钟_录音, kRecordingTimerMs);
}

Take EndRecording(Program& p) {
  p.ports.timers.SetTimerPeriod(p.mainWindow, main_window::时钟_录音, 0);
  return StopRecording(p.recorder, p.ports.timers.NowMs());
}

}  // namespace

void OnRecordingTick(Program& p) { KeepRoomInTake(p.recorder); }

std::vector<StudioMenuRow> StudioMenu(Program& p) {
  std::vector<StudioMenuRow> rows;
  MidiOutPort& port = p.ports.midiOut;
  int current = port.CurrentOutput();
  if (port.OutputCount() > 0) {
    rows.push_back({"MIDI 输出", false});
    for (int i = 0; i < port.OutputCount(); ++i) {
      rows.push_back({port.OutputName(i), true, StudioCommand::ChooseMidiOut, i, i == current});
    }
    rows.push_back({"无", true, StudioCommand::ChooseMidiOut, -1, current < 0});
    rows.push_back({"", false});
  } else if (p.ports.midi.DeviceCount() > 1) {
    rows.push_back({"MIDI 输出", false});
    for (int i = 0; i < p.ports.midi.DeviceCount(); ++i) {
      std::string name = p.ports.midi.DeviceName(i);
      if (name.empty()) name = "MIDI 设备 " + std::to_string(i);
      rows.push_back({name, true, StudioCommand::ChooseMidiDevice, i, i == p.midi.Device()});
    }
    rows.push_back({"", false});
  }
  rows.push_back(
      {p.recorder.recording ? "停止录音" : "开始录音", true, StudioCommand::ToggleRecording});
  rows.push_back({"保存刚才的演奏", true, StudioCommand::SaveRecent});
  rows.push_back({"打开录音文件夹", true, StudioCommand::OpenTakeFolder});
  return rows;
}

void RunStudioCommand(Program& p, StudioCommand command, int argument) {
  std::uint32_t now = p.ports.timers.NowMs();
  switch (command) {
    case StudioCommand::ToggleRecording:
      if (!p.recorder.recording) {
        BeginRecording(p);
      } else {
        std::string file = std::exchange(p.recorder.saveAs, {});
        Take take = EndRecording(p);
        Report(p, SaveTake(p, take, file));
      }
      break;
    case StudioCommand::SaveRecent: {
      Take take = RecentTake(p.recorder, now);
      Report(p, take.HasNotes() ? SaveTake(p, take, {})
                                : SaveOutcome{"最近十分钟没有演奏，没有保存文件。"});
      break;
    }
    case StudioCommand::OpenTakeFolder:
      if (!p.ports.takes.OpenTakeFolder()) Tell(p, "录音文件夹打不开。");
      break;
    case StudioCommand::ChooseMidiOut: ChooseMidiOut(p, argument); break;
    case StudioCommand::ChooseMidiDevice: ChooseMidiDevice(p, argument); break;
  }
}

void RecordWholeRun(Program& p, std::string_view file) {
  BeginRecording(p);
  p.recorder.saveAs = std::string(file);
}

void StartStudio(Program& p) {
  OpenChosenDevice(p);
  p.midi.AddOutput(p.recorderOutput);
  if (p.ports.midiOut.CurrentOutput() >= 0) p.midi.AddOutput(p.ports.midiOut);
}

void FinishStudio(Program& p) {
  if (p.recorder.recording) {
    std::string file = std::exchange(p.recorder.saveAs, {});
    (void)SaveTake(p, EndRecording(p), file);
  }
  p.midi.RemoveOutput(p.ports.midiOut);
  p.ports.midiOut.OpenOutput(-1);
}

}  // namespace oriwen
