#pragma once

namespace oriwen {

struct Program;

// The main window's destruction handler.
void OnMainWindowDestroy(Program& program);

// Closing the main window: the destruction handler runs, the window goes
// and the message loop ends, so that the process ends.
void CloseMainWindow(Program& program);

}  // namespace oriwen
