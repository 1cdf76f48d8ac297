#pragma once

namespace oriwen {
struct KeyboardView;

// The right button drags the keyboard; a fast release lets it glide on.
void OnAreaRightPress(KeyboardView& view);
void OnDragTick(KeyboardView& view);
void OnAreaRightRelease(KeyboardView& view);
void OnGlideTick(KeyboardView& view);

// The key position kept between the visible area's width and the picture's.
int ClampKeyPosition(const KeyboardView& view, long long position);

}  // namespace oriwen
