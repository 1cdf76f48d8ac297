#pragma once
#include <string_view>

namespace oriwen {
struct Program;

inline constexpr std::string_view kAboutTitle = "关于";
// Four lines joined by CR LF.
std::string_view AboutText();

// The command buttons: each looks released again first.
void OnBasicSettingsClick(Program& program);
void OnHideWindowClick(Program& program);
void OnAboutClick(Program& program);
// 选择框_可后台 (the wizard runs it too): background mode on or off.
void OnBackgroundToggleClick(Program& program);

// The global hot key turns the main window's visibility over; the
// notification-area icon is left as it is.
void OnMainWindowHotKey(Program& program, int id);
// A left-button release over the notification-area icon: the main window
// comes back and the icon goes.
void OnTrayIconLeftUp(Program& program);

// The main window shown again brings back an open settings window; hidden,
// it leaves an open wizard on screen.
void OnMainWindowShown(Program& program);
void OnMainWindowHidden(Program& program);

}  // namespace oriwen
