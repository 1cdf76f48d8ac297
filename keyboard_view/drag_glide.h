#pragma once

namespace oriwen {
struct Program;

// The right button drags the keyboard; a fast release lets it glide on.
void OnAreaRightPress(Program& program);
void OnDragTick(Program& program);
void OnAreaRightRelease(Program& program);
void OnGlideTick(Program& program);

// The key position kept between the visible area's width and the picture's.
int ClampKeyPosition(const Program& program, long long position);

}  // namespace oriwen
