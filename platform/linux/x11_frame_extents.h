#pragma once
#include <optional>

struct _XDisplay;

namespace oriwen::linux_shell {

// The widths of a window manager's frame around a client window.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// The frame the window manager will put around a window that is not shown
// yet: asked for with _NET_REQUEST_FRAME_EXTENTS and read back from
// _NET_FRAME_EXTENTS, waiting at most `waitMs`. None without an X server,
// without a window manager that offers the request, or when it does not
// answer in time.
std::optional<FrameExtents> RequestFrameExtents(unsigned long window, int waitMs);

// The X connection the questions go over, open for the rest of the run: the
// one the start-up opened to the display Qt uses, so that no connection is
// set up while the first window is made. Without it one of the program's
// own is opened at the first question.
void AskFrameExtentsOver(_XDisplay* display);

}  // namespace oriwen::linux_shell
