#pragma once

namespace oriwen {
struct Program;
// Balloon tips of the main window's eight buttons, in their order.
void AttachMainWindowToolTips(Program& program);
}  // namespace oriwen
