#pragma once

namespace oriwen::linux_shell {

// The Windows virtual-key code of a key by its Linux input event code
// (KEY_A, KEY_SPACE, ...), through the key's XKB name: an XKB keycode is the
// event code + 8 under the evdev rules, which every Wayland compositor and
// today's X servers use. 0 for a key the program has no code for.
int VirtualKeyForEvdevCode(int code);

// The XKB keycode of an event code, as Qt reports it as a key's native scan
// code on Wayland (and X11 reports it on an evdev keymap).
inline constexpr int kXkbKeycodeOffset = 8;

}  // namespace oriwen::linux_shell
