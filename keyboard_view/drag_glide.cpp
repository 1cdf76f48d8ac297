#include "keyboard_view/drag_glide.h"

#include <cstdlib>
#include <string>

#include "keyboard_view/keyboard_controls.h"
#include "keyboard_view/keyboard_geometry.h"
#include "keyboard_view/keyboard_picture.h"
#include "keyboard_view/keyboard_view.h"
#include "keyboard_view/keyboard_view_state.h"
#include "platform/ports.h"
#include "settings/keyboard_settings.h"
#include "settings/number_text.h"

namespace oriwen {
namespace {

using namespace main_window;
constexpr int kTick = 10;

// The slowest release that starts a glide, by sensitivity (low, medium,
// high), and the speed lost per tick, by friction (small, medium, large).
// A value outside 0..2 can only come from a hand-edited file: it is taken
// as medium, so that the check never fails and every glide slows down.
constexpr int kThresholds[] = {28, 16, 7};

int Level(std::int32_t value) { return value >= 0 && value <= 2 ? value : 1; }
int Threshold(const KeyboardView& p) { return kThresholds[Level(p.settings.glideSensitivity)]; }
int Friction(const KeyboardView& p) { return Level(p.settings.glideFriction) + 1; }

int PointerX(const KeyboardView& p) { return p.windows.CursorPosition().x; }

int DragStartX(const KeyboardView& p) {
  return TextToInteger(p.windows.Tag(p.window, 时钟_琴键拖动));
}

// The key position the pointer has dragged the keyboard to.
void FollowPointer(KeyboardView& p) {
  long long position =
      static_cast<long long>(PointerX(p)) - DragStartX(p) + p.state.dragStartPosition;
  p.settings.keyboardScroll = ClampKeyPosition(p, position);
  ShowKeyboardStrip(p, p.settings.keyboardScroll);
}

}  // namespace

int ClampKeyPosition(const KeyboardView& p, long long position) {
  int visible = p.windows.Place(p.window, 画板_用户区).Width();
  if (position < visible) position = visible;
  if (position > keys::kPictureWidth) position = keys::kPictureWidth;
  return static_cast<int>(position);
}

void OnAreaRightPress(KeyboardView& p) {
  WindowPort& w = p.windows;
  int x = PointerX(p);
  w.SetTag(p.window, 时钟_琴键拖动, std::to_string(x));
  p.state.lastPointerX = x;
  p.state.dragStartPosition = p.settings.keyboardScroll;
  w.SetCapture(p.window, 画板_用户区);
  p.timers.SetTimerPeriod(p.window, 时钟_琴键拖动, kTick);
}

void OnDragTick(KeyboardView& p) {
  KeyboardViewState& k = p.state;
  int x = PointerX(p);
  int delta = x - k.lastPointerX;
  k.lastPointerX = x;
  k.recentDeltas.Add(delta);
  // One more than the number of entries: six sevenths of the recent mean.
  k.glideVelocity = static_cast<int>(k.recentDeltas.Sum() / (k.recentDeltas.count + 1));
  FollowPointer(p);
}

void OnAreaRightRelease(KeyboardView& p) {
  p.timers.SetTimerPeriod(p.window, 时钟_琴键拖动, 0);
  FollowPointer(p);
  if (p.settings.glideEnabled != 0 && std::abs(p.state.glideVelocity) >= Threshold(p)) {
    p.timers.SetTimerPeriod(p.window, 时钟_琴键滑行, kTick);
  }
  p.windows.ReleaseCapture();
}

void OnGlideTick(KeyboardView& p) {
  KeyboardViewState& k = p.state;
  TimerPort& timers = p.timers;
  int f = Friction(p);
  // The speed drops before each step; at zero the glide is over.
  if (k.glideVelocity > 0) {
    k.glideVelocity -= f;
    if (k.glideVelocity <= 0) {
      k.glideVelocity = 0;
      timers.SetTimerPeriod(p.window, 时钟_琴键滑行, 0);
      return;
    }
  } else {
    k.glideVelocity += f;
    if (k.glideVelocity >= 0) {
      k.glideVelocity = 0;
      timers.SetTimerPeriod(p.window, 时钟_琴键滑行, 0);
      return;
    }
  }
  long long position = static_cast<long long>(p.settings.keyboardScroll) + k.glideVelocity;
  int clamped = ClampKeyPosition(p, position);
  if (clamped != position) timers.SetTimerPeriod(p.window, 时钟_琴键滑行, 0);  // an end
  p.settings.keyboardScroll = clamped;
  ShowKeyboardStrip(p, clamped);
}

}  // namespace oriwen
