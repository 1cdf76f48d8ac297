#pragma once
// The Windows shell: every port on the Win32 API, one header per port, and
// the shell that bundles them. Texts cross into Windows as UTF-16 through
// the wide functions; the core stays UTF-8. The shell turns each message
// into one call of app/events.h and holds no rule of the program.
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_event_translation.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_text.h"
