#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace oriwen {

struct Program;

// What the program offers beyond its windows' controls: MIDI out to other
// programs and recording. It lives in menus (the tray icon's, the main
// window's own) and in command-line options, and moves no control.
enum class StudioCommand {
  ToggleRecording,   // 开始录音 / 停止录音
  SaveRecent,        // 保存刚才的演奏
  OpenTakeFolder,    // 打开录音文件夹
  ChooseMidiOut,     // MIDI 输出: the port numbered by the argument, -1 none
  ChooseMidiDevice,  // MIDI 输出 where there are no ports: the device numbered by the argument
};

// Where the player's choice of MIDI output device is kept: a section of its
// own in the settings file, written only when the player chooses.
inline constexpr std::string_view kOutputSection = "输出";
inline constexpr std::string_view kMidiDeviceKey = "MIDI设备";

// One row of the menu: a command and its argument, the text shown, and
// whether it is ticked. A row without a command is a heading or, without
// text, a separator.
struct StudioMenuRow {
  std::string text;
  bool isCommand = true;
  StudioCommand command = StudioCommand::ToggleRecording;
  int argument = 0;
  bool checked = false;
};

// The menu as it stands now (the current MIDI output ticked, 开始录音 or
// 停止录音 as the recording goes).
std::vector<StudioMenuRow> StudioMenu(Program& p);
void RunStudioCommand(Program& p, StudioCommand command, int argument);

// Records the whole run into FILE, written when the program closes.
void RecordWholeRun(Program& p, std::string_view file);

// At start-up, once the device is open: the recorder and the open MIDI
// port join the outputs. At the close: a recording still running is saved
// (without a message, the windows being gone) and the port gets the
// note-offs of what still sounds before it goes.
void StartStudio(Program& p);
void FinishStudio(Program& p);

// The recording timer (main_window::时钟_录音): room made ahead for the
// take, so that the keys never wait for memory.
void OnRecordingTick(Program& p);

}  // namespace oriwen
