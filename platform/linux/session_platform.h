#pragma once
#include <string>
#include <vector>

namespace oriwen::linux_shell {

// Before Qt starts: a session with only a Wayland display (WAYLAND_DISPLAY
// set, no DISPLAY) runs on Qt's Wayland platform, which Qt would not try
// by itself there. Gives the reason, for the user, when that platform is
// not installed; empty otherwise. A platform named on the command line or
// in QT_QPA_PLATFORM is left alone, and so is an X display (XWayland).
std::string ChooseQtPlatform(const std::vector<std::string>& toolkitArguments);

}  // namespace oriwen::linux_shell
