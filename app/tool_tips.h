#pragma once

namespace oriwen {
struct Program;
// The balloon tips of the main window's layout, attached in its order.
void AttachMainWindowToolTips(Program& program);
}  // namespace oriwen
