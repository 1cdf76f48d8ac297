#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "input/key_event.h"

namespace oriwen {
struct Program;

inline constexpr std::size_t kMostRecordedKeys = 25;
inline constexpr std::string_view kHookFailedText = "安装键盘钩子时出错\r\n若不使用钩子请点击忽略";

// Page 3's Next: the hook (or the user's choice to go without it), the rows
// to start from, row 1 selected, page 4. Ends on page 5 in its failure form
// when the user gives up.
void StartRecording(Program& program);
// Removes the wizard's keyboard hook, if one is installed.
void StopRecording(Program& program);
// Row n (1 to 5) takes the keys: the prompt moves level with its box, which
// turns light yellow, and the display box shows its labels.
void SelectRow(Program& program, int row);
// Empties the selected row.
void ClearSelectedRow(Program& program);
// Appends a key to row n, at most 25; a full row refuses it with a tip.
void AddRecordedKey(Program& program, int row, std::int32_t code);
// "单击此处设置第二排（已记录3个）".
std::string RowBoxText(const Program& program, int row);

// The wizard's low-level hook: while the wizard is in front, each key
// released goes into the selected row. Never swallows.
HookVerdict WizardHookProcedure(Program& program, const KeyEvent& event);
// A key message bound for the program's windows (the thread keyboard hook's
// view): released over a focused row box, it is checked against the table
// and, when the user went on without the hook, recorded into that box's
// row.
void RowBoxKeyProcedure(Program& program, const KeyEvent& event);

// The click played for every key recorded: a whole RIFF/WAVE file.
std::span<const std::uint8_t> KeyClickSound();

}  // namespace oriwen
