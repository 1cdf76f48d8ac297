#pragma once

namespace oriwen {
struct Program;

// Writes the chosen preset (1 or 2) to 键组/使用预定; false (after telling
// the user) when the settings file cannot be written.
bool SavePresetChoice(Program& program, int preset);
// Whether a key stands twice among the five recorded rows.
bool HasRepeatedKey(const Program& program);
// Page 4's Next: refuses a key twice; otherwise stops recording, writes the
// custom layout and shows the outcome.
void SaveCustomLayout(Program& program);
// The five recorded rows to 键组/第一排..第五排.
void WriteRecordedRows(Program& program);

}  // namespace oriwen
