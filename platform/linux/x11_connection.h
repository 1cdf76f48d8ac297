#pragma once

struct _XDisplay;

namespace oriwen::linux_shell {

// A new X connection of the program's own to the server Qt talks to (the
// one -display names, else DISPLAY's), for what must not share Qt's: events
// selected apart from Qt's, grabs, raw input. Null when Qt is not on X11 or
// the server refuses.
_XDisplay* OpenX11Connection();

}  // namespace oriwen::linux_shell
