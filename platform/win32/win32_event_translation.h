#pragma once
#include "app/events.h"
#include "platform/win32/win32_api.h"

namespace oriwen::win32 {

// Translations of the hook and procedure messages (win32_core.cpp).
KeyEvent ThreadKeyEvent(WPARAM wParam, LPARAM lParam);
KeyEvent LowLevelKeyEvent(LPARAM lParam);
MainWindowMessage ToMainWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace oriwen::win32
