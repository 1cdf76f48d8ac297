#include "app/studio_commands.h"

#include <utility>

#include "app/program.h"
#include "recorder/midi_file.h"
#include "recorder/recorder.h"

namespace oriwen {
namespace {

constexpr std::string_view kTitle = "Oriwen电子琴";

void Tell(Program& p, const std::string& text) {
  p.ports.messages.ShowMessageBox(p.mainWindow, text, kTitle, MessageButtons::Ok,
                                  MessageIcon::Information);
}

// Writes a take; what became of it, for the player.
std::string SaveTake(Program& p, const Take& take, const std::string& file) {
  std::vector<std::uint8_t> bytes = StandardMidiFile(take);
  if (bytes.empty()) return "没有录到音符，没有保存文件。";
  SavedTake saved =
      file.empty() ? p.ports.takes.SaveTake(bytes) : p.ports.takes.SaveTakeAs(file, bytes);
  if (!saved.error.empty()) return "演奏没能保存：" + saved.error;
  return "演奏已保存到\n" + saved.file;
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

}  // namespace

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
        StartRecording(p.recorder, now);
      } else {
        std::string file = std::exchange(p.recorder.saveAs, {});
        Tell(p, SaveTake(p, StopRecording(p.recorder, now), file));
      }
      break;
    case StudioCommand::SaveRecent: {
      Take take = RecentTake(p.recorder, now);
      Tell(p, take.HasNotes() ? SaveTake(p, take, {}) : "最近十分钟没有演奏，没有保存文件。");
      break;
    }
    case StudioCommand::OpenTakeFolder:
      if (!p.ports.takes.OpenTakeFolder()) Tell(p, "录音文件夹打不开。");
      break;
    case StudioCommand::ChooseMidiOut: ChooseMidiOut(p, argument); break;
  }
}

void RecordWholeRun(Program& p, std::string_view file) {
  StartRecording(p.recorder, p.ports.timers.NowMs());
  p.recorder.saveAs = std::string(file);
}

void StartStudio(Program& p) {
  p.midi.AddOutput(p.recorderOutput);
  if (p.ports.midiOut.CurrentOutput() >= 0) p.midi.AddOutput(p.ports.midiOut);
}

void FinishStudio(Program& p) {
  if (p.recorder.recording) {
    std::string file = std::exchange(p.recorder.saveAs, {});
    (void)SaveTake(p, StopRecording(p.recorder, p.ports.timers.NowMs()), file);
  }
  p.midi.RemoveOutput(p.ports.midiOut);
  p.ports.midiOut.OpenOutput(-1);
}

}  // namespace oriwen
