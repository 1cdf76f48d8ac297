#include "platform/headless/headless_windows.h"

#include <algorithm>
#include <sstream>

#include "platform/headless/effect_text.h"

namespace oriwen::headless {

ControlRecord* WindowRecord::Find(std::string_view control) {
  for (auto& c : controls) {
    if (c.layout.name == control) return &c;
  }
  return nullptr;
}

bool ControlRecord::CheckedAfterClick() const {
  switch (layout.kind) {
    case ControlKind::ToggleButton:
    case ControlKind::CheckBox: return !checked;
    case ControlKind::RadioButton: return true;
    default: return checked;
  }
}

const ControlRecord* WindowRecord::Find(std::string_view control) const {
  return const_cast<WindowRecord*>(this)->Find(control);
}

WindowId HeadlessWindows::CreateFromLayout(const WindowLayout& layout, WindowId owner, bool modal) {
  WindowId id = next_++;
  WindowRecord record;
  record.name = std::string(layout.name);
  record.title = std::string(layout.title);
  record.owner = owner;
  record.modal = modal;
  record.outer = {0, 0, layout.width, layout.height};
  for (const ControlSpec& laidOut : layout.controls) {
    ControlRecord control;
    control.layout = laidOut;
    control.text = std::string(laidOut.text);
    control.visible = (laidOut.flags & kControlHidden) == 0;
    control.enabled = (laidOut.flags & kControlDisabled) == 0;
    control.place = {laidOut.x, laidOut.y, laidOut.x + laidOut.width, laidOut.y + laidOut.height};
    if (laidOut.kind == ControlKind::Canvas) {
      control.shown = PixelSurface(laidOut.width, laidOut.height, PixelRgb(255, 255, 255));
    }
    record.controls.push_back(std::move(control));
  }
  windows_[id] = std::move(record);
  if (modal) {
    if (auto* o = Get(owner)) o->enabled = false;
  }
  sink_("window-created " + std::to_string(id) + " " + windows_[id].name + (modal ? " modal" : ""));
  return id;
}

void HeadlessWindows::Destroy(WindowId window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  if (onDestroy) onDestroy(window);
  sink_("window-destroyed " + std::to_string(window) + " " + it->second.name);
  bool wasInFront = foreground == window;
  WindowId owner = it->second.owner;
  if (it->second.modal) {
    if (auto* o = Get(owner)) o->enabled = true;
  }
  if (captureWindow == window) ReleaseCapture();
  windows_.erase(it);
  if (wasInFront) SetForeground(Exists(owner) ? owner : kNoWindow);
}

bool HeadlessWindows::Exists(WindowId window) const { return windows_.count(window) != 0; }

void HeadlessWindows::Show(WindowId window) {
  if (auto* w = Get(window)) {
    bool was = w->visible;
    w->visible = true;
    w->minimized = false;
    SetForeground(window);
    if (!was && onWindowEvent) onWindowEvent(window, WindowEventKind::Shown);
  }
}

void HeadlessWindows::Hide(WindowId window) {
  if (auto* w = Get(window)) {
    bool was = w->visible;
    w->visible = false;
    if (foreground == window) {
      // The window system activates a shown window it owns, if any (the
      // wizard when the main window hides), else none of the program's.
      WindowId next = kNoWindow;
      for (const auto& [id, record] : windows_) {
        if (record.owner == window && record.visible) next = id;
      }
      SetForeground(next);
    }
    if (was && onWindowEvent) onWindowEvent(window, WindowEventKind::Hidden);
  }
}

bool HeadlessWindows::Visible(WindowId window) const {
  const auto* w = Get(window);
  return w && w->visible;
}

void HeadlessWindows::BringToFront(WindowId window) {
  if (auto* w = Get(window); w && w->visible) SetForeground(window);
}

void HeadlessWindows::SetForeground(WindowId window, std::string control) {
  auto ours = [this](WindowId w) {
    return w != kNoWindow && w != kOtherProgramWindow && Exists(w);
  };
  bool before = ours(foreground);
  foreground = window;
  focusedControl = std::move(control);
  bool after = ours(foreground);
  if (before != after && onForegroundChanged) onForegroundChanged(after);
}

WindowId HeadlessWindows::ForegroundWindow() const {
  return Exists(foreground) ? foreground : kNoWindow;
}

void HeadlessWindows::SendNonClientButtonDown(WindowId window, int hitTest) {
  sink_("frame-sent window=" + std::to_string(window) + " " +
        MessageName(MainWindowMessageKind::NonClientButtonDown) +
        " wparam=" + std::to_string(hitTest));
  if (onNonClientButtonDown) onNonClientButtonDown(window, hitTest);
}

void HeadlessWindows::SetSnappingProcedure(WindowId window, bool installed) {
  if (auto* w = Get(window)) w->snappingProcedure = installed;
}

std::string HeadlessWindows::FocusedControl(WindowId window) const {
  return window == foreground ? focusedControl : std::string();
}

void HeadlessWindows::BeginWindowDrag(WindowId window) {
  if (Exists(window)) sink_("window-drag window=" + std::to_string(window));
}

Rect HeadlessWindows::OuterRect(WindowId window) const {
  const auto* w = Get(window);
  return w ? w->outer : Rect{};
}

Size HeadlessWindows::ClientSize(WindowId window) const {
  const auto* w = Get(window);
  if (!w) return {};
  const Rect& f = machine_.frame;
  return {std::max(0, w->outer.Width() - f.left - f.right),
          std::max(0, w->outer.Height() - f.top - f.bottom)};
}

void HeadlessWindows::SetOuterRect(WindowId window, Rect rect) {
  auto* w = Get(window);
  if (!w) return;
  const Rect& f = machine_.frame;
  int width = std::max(rect.Width(), f.left + f.right);
  if (machine_.largestOuterWidth > 0) width = std::min(width, machine_.largestOuterWidth);
  int height = std::max(rect.Height(), f.top + f.bottom);
  Rect before = w->outer;
  w->outer = {rect.left, rect.top, rect.left + width, rect.top + height};
  if ((before.Width() != width || before.Height() != height) && onWindowEvent) {
    onWindowEvent(window, WindowEventKind::SizeChanged);
  }
}

void HeadlessWindows::SetUserSizing(WindowId window, UserSizing sizing, WidthRange widths) {
  if (auto* w = Get(window)) {
    w->sizing = sizing;
    w->sizingWidths = widths;
  }
}

Size HeadlessWindows::ScreenSize() const { return machine_.screen; }

void HeadlessWindows::SetBackground(WindowId window, Colour colour) {
  if (auto* w = Get(window)) w->background = colour;
}

Colour HeadlessWindows::Background(WindowId window) const {
  const auto* w = Get(window);
  return w ? w->background : 0;
}

ControlRecord* HeadlessWindows::Control(WindowId window, std::string_view control) {
  auto* w = Get(window);
  if (!w) return nullptr;
  auto* c = w->Find(control);
  if (!c) sink_("unknown-control " + w->name + " " + std::string(control));
  return c;
}

const ControlRecord* HeadlessWindows::Control(WindowId window, std::string_view control) const {
  return const_cast<HeadlessWindows*>(this)->Control(window, control);
}

void HeadlessWindows::SetChecked(WindowId window, std::string_view control, bool checked) {
  if (auto* c = Control(window, control)) c->checked = checked;
}

bool HeadlessWindows::Checked(WindowId window, std::string_view control) const {
  const auto* c = Control(window, control);
  return c && c->checked;
}

void HeadlessWindows::SetTag(WindowId window, std::string_view control, std::string tag) {
  if (auto* c = Control(window, control)) c->tag = std::move(tag);
}

std::string HeadlessWindows::Tag(WindowId window, std::string_view control) const {
  const auto* c = Control(window, control);
  return c ? c->tag : std::string();
}

void HeadlessWindows::SetControlBackground(WindowId window, std::string_view control,
                                           Colour colour) {
  if (auto* c = Control(window, control)) {
    c->background = colour;
    c->hasBackground = true;
  }
}

void HeadlessWindows::SetText(WindowId window, std::string_view control, std::string_view text) {
  if (auto* c = Control(window, control)) c->text = std::string(text);
}

std::string HeadlessWindows::Text(WindowId window, std::string_view control) const {
  const auto* c = Control(window, control);
  return c ? c->text : std::string();
}

void HeadlessWindows::SetControlVisible(WindowId window, std::string_view control, bool visible) {
  if (auto* c = Control(window, control)) c->visible = visible;
}

bool HeadlessWindows::ControlVisible(WindowId window, std::string_view control) const {
  const auto* c = Control(window, control);
  return c && c->visible;
}

void HeadlessWindows::SetEnabled(WindowId window, std::string_view control, bool enabled) {
  if (auto* c = Control(window, control)) c->enabled = enabled;
}

bool HeadlessWindows::Enabled(WindowId window, std::string_view control) const {
  const auto* c = Control(window, control);
  return c && c->enabled;
}

void HeadlessWindows::SetPlace(WindowId window, std::string_view control, Rect place) {
  if (auto* c = Control(window, control)) {
    // A canvas moved keeps its picture; one of a new size shows white.
    bool resized = place.Width() != c->place.Width() || place.Height() != c->place.Height();
    c->place = place;
    if (c->layout.kind == ControlKind::Canvas && resized) {
      c->shown = PixelSurface(place.Width(), place.Height(), PixelRgb(255, 255, 255));
    }
  }
}

Rect HeadlessWindows::Place(WindowId window, std::string_view control) const {
  const auto* c = Control(window, control);
  return c ? c->place : Rect{};
}

Rect HeadlessWindows::ScreenRect(WindowId window, std::string_view control) const {
  const auto* w = Get(window);
  const auto* c = Control(window, control);
  if (!w || !c) return {};
  // The client area's origin on the screen: the window's corner plus the frame.
  int left = w->outer.left + machine_.frame.left;
  int top = w->outer.top + machine_.frame.top;
  return {left + c->place.left, top + c->place.top, left + c->place.right, top + c->place.bottom};
}

void HeadlessWindows::SetItems(WindowId window, std::string_view control,
                               std::span<const std::string> items) {
  if (auto* c = Control(window, control)) {
    c->items.assign(items.begin(), items.end());
    c->selection = -1;
  }
}

std::vector<std::string> HeadlessWindows::Items(WindowId window, std::string_view control) const {
  const auto* c = Control(window, control);
  return c ? c->items : std::vector<std::string>{};
}

void HeadlessWindows::SetSelection(WindowId window, std::string_view control, int index) {
  if (auto* c = Control(window, control)) {
    c->selection = index >= 0 && index < static_cast<int>(c->items.size()) ? index : -1;
  }
}

int HeadlessWindows::Selection(WindowId window, std::string_view control) const {
  const auto* c = Control(window, control);
  return c ? c->selection : -1;
}

void HeadlessWindows::SetScrollRange(WindowId window, std::string_view control, ScrollRange range) {
  if (auto* c = Control(window, control)) {
    c->scrollRange = range;
    c->scrollPosition =
        std::clamp(c->scrollPosition, range.minimum, std::max(range.minimum, range.maximum));
  }
}

ScrollRange HeadlessWindows::GetScrollRange(WindowId window, std::string_view control) const {
  const auto* c = Control(window, control);
  return c ? c->scrollRange : ScrollRange{};
}

void HeadlessWindows::SetScrollPosition(WindowId window, std::string_view control, int position) {
  if (auto* c = Control(window, control)) {
    c->scrollPosition = std::clamp(position, c->scrollRange.minimum,
                                   std::max(c->scrollRange.minimum, c->scrollRange.maximum));
  }
}

int HeadlessWindows::ScrollPosition(WindowId window, std::string_view control) const {
  const auto* c = Control(window, control);
  return c ? c->scrollPosition : 0;
}

void HeadlessWindows::ShowCanvas(WindowId window, std::string_view control,
                                 const PixelSurface& picture, Point origin) {
  auto* c = Control(window, control);
  if (!c) return;
  const int s = std::max(1, picture.scale);
  if (c->shown.width != c->place.Width() * s || c->shown.height != c->place.Height() * s) {
    c->shown = PixelSurface(c->place.Width() * s, c->place.Height() * s);
  }
  c->shown.scale = s;
  // What lies outside the picture shows white.
  std::fill(c->shown.pixels.begin(), c->shown.pixels.end(), PixelRgb(255, 255, 255));
  BlockCopy(c->shown, 0, 0, c->shown.width, c->shown.height, picture, origin.x, origin.y);
}

void HeadlessWindows::SetFocus(WindowId window, std::string_view control) {
  if (Control(window, control) && foreground == window) focusedControl = std::string(control);
}

void HeadlessWindows::SetCapture(WindowId window, std::string_view control) {
  if (!Control(window, control)) return;
  captureWindow = window;
  captureControl = std::string(control);
  sink_("capture " + std::string(control));
}

void HeadlessWindows::ReleaseCapture() {
  if (captureWindow == kNoWindow) return;
  captureWindow = kNoWindow;
  captureControl.clear();
  sink_("capture-released");
}

void HeadlessWindows::AddToolTip(WindowId window, std::string_view control, std::string_view text) {
  if (auto* c = Control(window, control)) c->toolTip = std::string(text);
}

void HeadlessWindows::ShowBalloon(WindowId /*window*/, Point screen, std::string_view text) {
  sink_("balloon at=" + std::to_string(screen.x) + "," + std::to_string(screen.y) +
        " text=" + std::string(text));
}

void HeadlessWindows::SetTrayIconShown(WindowId window, bool shown) {
  auto* w = Get(window);
  if (!w || w->trayIconShown == shown) return;
  w->trayIconShown = shown;
  sink_(std::string("tray-icon ") + (shown ? "shown" : "removed"));
}

void HeadlessWindows::Minimize(WindowId window) {
  auto* w = Get(window);
  if (!w || w->minimized) return;
  w->minimized = true;
  if (foreground == window) {
    foreground = kNoWindow;
    focusedControl.clear();
  }
  sink_("window-minimized " + std::to_string(window) + " " + w->name);
}

bool HeadlessWindows::Minimized(WindowId window) const {
  const auto* w = Get(window);
  return w && w->minimized;
}

bool HeadlessWindows::ShowTrayNotice(WindowId window, std::string_view title, std::string_view text,
                                     bool warning) {
  if (!TrayIconShown(window)) return false;
  sink_(std::string("tray-notice ") + (warning ? "warning" : "information") +
        " title=" + std::string(title) + " text=" + std::string(text));
  return true;
}

bool HeadlessWindows::TrayIconShown(WindowId window) const {
  const auto* w = Get(window);
  return w && w->trayIconShown;
}

std::vector<WindowId> HeadlessWindows::Ids() const {
  std::vector<WindowId> ids;
  for (const auto& entry : windows_) ids.push_back(entry.first);
  return ids;
}

bool HeadlessWindows::RegisterHotKey(WindowId window, int id, int modifiers, int virtualKey) {
  std::ostringstream line;
  line << "hotkey-registered window=" << window << " id=" << id << " modifiers=" << modifiers
       << " key=" << virtualKey;
  sink_(line.str());
  hotKeyWindow = window;
  hotKeyId = id;
  return true;
}

WindowRecord* HeadlessWindows::Get(WindowId window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

const WindowRecord* HeadlessWindows::Get(WindowId window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

WindowId HeadlessWindows::FindByName(std::string_view name) const {
  for (const auto& [id, w] : windows_) {
    if (w.name == name) return id;
  }
  return kNoWindow;
}

}  // namespace oriwen::headless
