#pragma once
#include <string>

#include "app/window_table.h"

namespace oriwen {
struct Program;

// Opens the settings window, owned by the main window and modeless, with
// every control loaded from the settings; an open one comes to the front
// instead.
void OpenSettingsWindow(Program& program);
// Closes it if it is open: the glass option goes to the settings file and
// every sounding note stops.
void CloseSettingsWindow(Program& program);

// The note names of the scale positions: entry k (1..71) of the note table
// is "Do+0" ... "Xi+0", "Do+1" ... "Do+10".
std::string NoteName(int index);

const WindowTable& SettingsWindowTable();

}  // namespace oriwen
