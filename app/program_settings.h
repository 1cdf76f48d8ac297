#pragma once

namespace oriwen {
struct Program;

// The program's settings and key rows from its settings file; a missing key
// position is the laid-out width of the full keyboard picture.
void LoadProgramSettings(Program& program);
// The settings the program changes while it runs, back to the file.
void SaveProgramSettings(Program& program);

}  // namespace oriwen
