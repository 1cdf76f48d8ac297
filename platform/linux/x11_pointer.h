#pragma once

namespace oriwen::linux_shell {

// Whether the left mouse button is down now, as the X server sees it: also
// while the window manager holds the pointer for a move or a resize, when
// Qt hears nothing of the pointer. False without an X server.
bool LeftButtonDownOnX11();

}  // namespace oriwen::linux_shell
