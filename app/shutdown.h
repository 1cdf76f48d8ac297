#pragma once

namespace oriwen {

struct Program;

// The main window's destruction handler.
void OnMainWindowDestroy(Program& program);

// Closing the main window: the destruction handler runs, the window goes
// and the message loop ends, so that the process ends.
void CloseMainWindow(Program& program);

// The settings saved at an end without windows (the window system gone):
// once, and only while the main window is open.
void SaveWithoutWindows(Program& program);

}  // namespace oriwen
