#pragma once
// The Win32 API as the shell uses it: windows.h, with the ANSI macros that
// would rename the ports' own methods kept off.
#include <windows.h>
// The settings store port has a method of this name; keep the ANSI macro off it.
#undef WriteProfileString
// The glyph port has a method of this name; keep the ANSI macro off it.
#undef DrawText
