#pragma once
#include "app/window_table.h"

namespace oriwen {

// The main window: its layout and the handlers of its events.
const WindowTable& MainWindowTable();

}  // namespace oriwen
