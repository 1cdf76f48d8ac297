#pragma once
#include "platform/win32/win32_api.h"

namespace oriwen::win32 {

// The screen font of the program's controls, and the monospaced one.
HFONT ControlFont();
HFONT MonospaceFont();

}  // namespace oriwen::win32
