#include "keyboard_view/keyboard_toggle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "keyboard_view/drag_glide.h"
#include "keyboard_view/keyboard_controls.h"
#include "keyboard_view/keyboard_picture.h"
#include "keyboard_view/keyboard_view.h"
#include "keyboard_view/keyboard_view_state.h"
#include "keyboard_view/window_width.h"
#include "platform/ports.h"
#include "settings/keyboard_settings.h"
#include "shared/client_size.h"

namespace oriwen {
namespace {

using namespace main_window;
constexpr int kTick = 10;
constexpr int kClosedWidth = 415;
constexpr int kClosedHeight = 68;
constexpr int kOpenHeight = 108;

WindowPort& W(KeyboardView& p) { return p.windows; }
bool Running(KeyboardView& p, std::string_view timer) {
  return p.timers.TimerPeriod(p.window, timer) != 0;
}
void Start(KeyboardView& p, std::string_view timer) {
  p.timers.SetTimerPeriod(p.window, timer, kTick);
}
void Stop(KeyboardView& p, std::string_view timer) { p.timers.SetTimerPeriod(p.window, timer, 0); }
Size Client(KeyboardView& p) { return W(p).ClientSize(p.window); }

// Moves a control, keeping what is not given.
void SetTop(KeyboardView& p, std::string_view control, int top) {
  Rect r = W(p).Place(p.window, control);
  W(p).SetPlace(p.window, control, {r.left, top, r.right, top + r.Height()});
}
void SetLeft(KeyboardView& p, std::string_view control, int left) {
  Rect r = W(p).Place(p.window, control);
  W(p).SetPlace(p.window, control, {left, r.top, left + r.Width(), r.bottom});
}
void SetBox(KeyboardView& p, std::string_view control, double left, double top, double width,
            double height) {
  auto l = static_cast<int>(left), t = static_cast<int>(top);
  W(p).SetPlace(p.window, control,
                {l, t, l + static_cast<int>(width), t + static_cast<int>(height)});
}

void SetAreaTop(KeyboardView& p, int top) {
  SetTop(p, 画板_用户区, top);
  SetTop(p, 选择框_琴键加长, top + 4);
  SetTop(p, 选择框_琴键缩短, top + 36);
}
void SetCommandButtons(KeyboardView& p, int top, bool visible) {
  for (std::string_view button : p.commandButtons) {
    SetTop(p, button, top);
    if (!visible) W(p).SetControlVisible(p.window, button, false);
  }
}
void ShowCommandButtons(KeyboardView& p) {
  for (std::string_view button : p.commandButtons) W(p).SetControlVisible(p.window, button, true);
}
void ShowKeyboardArea(KeyboardView& p, bool visible) {
  for (std::string_view c : {选择框_琴键加长, 选择框_琴键缩短, 画板_用户区}) {
    W(p).SetControlVisible(p.window, c, visible);
  }
}

// How far one animation tick moves, from the distance d still to go; the
// last tick covers what is left.
struct Step {
  int pixels;
  bool last;
};
Step StepFor(int d) {
  if (d >= 16) return {d / 6, false};
  if (d >= 3) return {2, false};
  return {d, true};
}

void ChangeWindowHeight(KeyboardView& p, int by) {
  Rect outer = W(p).OuterRect(p.window);
  outer.bottom += by;
  W(p).SetOuterRect(p.window, outer);
}

// The open window's width: the kept assist width, within the widths the
// window may have on this screen (a width from a hand-edited file or from a
// larger screen may be anything).
int OpenWidth(KeyboardView& p) {
  WidthRange range = ClientWidthRange(W(p), p.window);
  return std::clamp(p.settings.assistAreaWidth, range.narrowest, range.widest);
}

// The client width between the closed width and the assist width, by how
// far the height has come (0 closed, 40 open).
int WidthAt(KeyboardView& p, int clientHeight) {
  long long span = static_cast<long long>(OpenWidth(p)) - kClosedWidth;
  return kClosedWidth + static_cast<int>(span * (clientHeight - kClosedHeight) / 40);
}

// Lengthening goes up to the whole picture or the work area, whichever is
// narrower, and never narrows a window that is already wider; shortening
// works from any width down to the narrowest.
void StartLength(KeyboardView& p, std::string_view button, int by) {
  W(p).SetChecked(p.window, button, false);
  WidthRange range = ClientWidthRange(W(p), p.window);
  int width = Client(p).width;
  int target = width + by;
  if (by > 0) {
    target = std::max(width, std::min(target, std::min(kWidestOpenWidth, range.widest)));
  } else {
    target = std::max(target, range.narrowest);
  }
  p.state.lengthTarget = target;
  Start(p, 时钟_琴键变长变短);
}

// Opens or closes the layout as the toggle now says.
void ToggleKeyboardLayout(KeyboardView& p);

}  // namespace

bool KeyboardSteady(const KeyboardView& p) {
  return p.windows.Checked(p.window, 选择框_虚拟琴键) &&
         p.timers.TimerPeriod(p.window, 时钟_琴键展开) == 0 &&
         p.timers.TimerPeriod(p.window, 时钟_琴键收起) == 0;
}

void UpdateUserSizing(KeyboardView& p) {
  W(p).SetUserSizing(p.window, KeyboardSteady(p) ? UserSizing::WidthOnly : UserSizing::None,
                     ClientWidthRange(W(p), p.window));
}

void ToggleKeyboard(KeyboardView& p) {
  ToggleKeyboardLayout(p);
  UpdateUserSizing(p);
}

namespace {

void ToggleKeyboardLayout(KeyboardView& p) {
  WindowPort& w = W(p);
  // 1. Clicks are ignored while it opens or closes.
  if (Running(p, 时钟_琴键展开) || Running(p, 时钟_琴键收起)) {
    w.SetChecked(p.window, 选择框_虚拟琴键, !w.Checked(p.window, 选择框_虚拟琴键));
    return;
  }
  if (w.Checked(p.window, 选择框_虚拟琴键)) {
    // 2. Open.
    p.settings.keyboardOpen = 1;
    ShowKeyboardArea(p, true);
    if (p.settings.smoothSwitch != 0 && w.Tag(p.window, 选择框_虚拟琴键).empty()) {
      Start(p, 时钟_琴键展开);
      return;
    }
    SetClientWidth(p.windows, p.window, OpenWidth(p));
    SetClientHeight(p.windows, p.window, kOpenHeight);
    SetAreaTop(p, (kOpenHeight - Client(p).height) * 4 + 16);
    SetCommandButtons(p, 116, false);
    SetBox(p, 选择框_虚拟琴键, 4, 20, 20, 64);
    return;
  }
  // 3. Close.
  p.settings.keyboardOpen = 0;
  ShowCommandButtons(p);
  if (p.settings.smoothSwitch != 0) {
    Start(p, 时钟_琴键收起);
    return;
  }
  SetClientWidth(p.windows, p.window, kClosedWidth);
  SetClientHeight(p.windows, p.window, kClosedHeight);
  SetAreaTop(p, (kOpenHeight - Client(p).height) * 4 + 16);
  SetCommandButtons(p, 16, true);
  SetBox(p, 选择框_虚拟琴键, 272, 16, 64, 32);
  ShowKeyboardArea(p, false);
}

}  // namespace

void OnOpenTick(KeyboardView& p) {
  int before = Client(p).height;
  Step step = StepFor(kOpenHeight - before);
  ChangeWindowHeight(p, step.pixels);
  int ch = Client(p).height;
  SetAreaTop(p, (kOpenHeight - ch) * 4 + 16);
  double progress = (ch - kClosedHeight) / 40.0;
  double e = std::pow(progress, 6);
  SetCommandButtons(p, static_cast<int>(e * 100 + 16), true);
  SetBox(p, 选择框_虚拟琴键, 272 - 268 * e, 16 + 4 * e, 64 - 44 * e, 32 + 32 * e);
  SetClientWidth(p.windows, p.window, WidthAt(p, ch));
  // A window system that refuses the height would make the animation endless.
  if (step.last || (step.pixels != 0 && ch == before)) {
    Stop(p, 时钟_琴键展开);
    SetCommandButtons(p, static_cast<int>(e * 100 + 16), false);
    UpdateUserSizing(p);
  }
}

void OnCloseTick(KeyboardView& p) {
  int before = Client(p).height;
  Step step = StepFor(before - kClosedHeight);
  ChangeWindowHeight(p, -step.pixels);
  int ch = Client(p).height;
  double progress = (ch - kClosedHeight) / 40.0;
  double s = std::sqrt(std::max(0.0, progress));
  SetAreaTop(p, static_cast<int>(std::pow(1 - s, 2.5) * 160 + 16));
  SetCommandButtons(p, static_cast<int>(s * 100 + 16), true);
  SetBox(p, 选择框_虚拟琴键, 272 - 268 * s, 16 + 4 * s, 64 - 44 * s, 32 + 32 * s);
  SetClientWidth(p.windows, p.window, WidthAt(p, ch));
  if (step.last || (step.pixels != 0 && ch == before)) {
    Stop(p, 时钟_琴键收起);
    ShowKeyboardArea(p, false);
    UpdateUserSizing(p);
  }
}

void OnLengthenClick(KeyboardView& p) { StartLength(p, 选择框_琴键加长, 160); }

void OnShortenClick(KeyboardView& p) { StartLength(p, 选择框_琴键缩短, -160); }

void OnLengthTick(KeyboardView& p) {
  KeyboardViewState& k = p.state;
  int b = k.lengthTarget - Client(p).width;
  int step = b;
  if (std::abs(b) > 15) {
    step = b / 6;
  } else if (std::abs(b) > 2) {
    step = b > 0 ? 2 : -2;
  } else {
    Stop(p, 时钟_琴键变长变短);
  }
  Rect outer = W(p).OuterRect(p.window);
  outer.right += step;
  W(p).SetOuterRect(p.window, outer);
  // The window did not change: the window system refuses the size.
  int width = W(p).OuterRect(p.window).Width();
  if (width == k.lastLengthWidth) {
    Stop(p, 时钟_琴键变长变短);
  } else {
    k.lastLengthWidth = width;
  }
}

void OnMainWindowSizeChanged(KeyboardView& p) {
  KeepInWorkArea(W(p), p.window);
  int cw = Client(p).width;
  Rect area = W(p).Place(p.window, 画板_用户区);
  W(p).SetPlace(p.window, 画板_用户区, {area.left, area.top, area.left + cw - 54, area.bottom});
  SetLeft(p, 选择框_琴键加长, cw - 28);
  SetLeft(p, 选择框_琴键缩短, cw - 28);
  p.settings.keyboardScroll = ClampKeyPosition(p, p.settings.keyboardScroll);
  ShowKeyboardStrip(p, p.settings.keyboardScroll);
  if (KeyboardSteady(p)) p.settings.assistAreaWidth = cw;
}

}  // namespace oriwen
