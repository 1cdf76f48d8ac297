#pragma once
#include <optional>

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

}  // namespace oriwen::linux_shell
