#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/events.h"
#include "platform/headless/machine.h"
#include "platform/window_port.h"

namespace oriwen::headless {

struct ControlRecord {
  ControlSpec layout;  // the control as laid out
  std::string text;
  bool checked = false;
  std::string tag;
  Colour background = 0;
  bool hasBackground = false;
  bool visible = true;
  bool enabled = true;
  Rect place;  // client coordinates
  std::vector<std::string> items;
  int selection = -1;
  ScrollRange scrollRange;
  int scrollPosition = 0;
  std::string toolTip;
  PixelSurface shown;  // a canvas: what it shows now
  // What a user's click leaves checked: a check box or a toggle button
  // changes its state, a radio button is chosen, any other control keeps it.
  bool CheckedAfterClick() const;
};

struct WindowRecord {
  std::string name;
  std::string title;
  WindowId owner = kNoWindow;
  Rect outer;
  bool visible = false;
  Colour background = Rgb(240, 240, 240);
  bool layered = false;
  bool keepsExtendedStyles = false;
  bool modal = false;
  bool enabled = true;  // false while a modal window it owns is open
  bool trayIconShown = false;
  bool snappingProcedure = false;  // the snapping procedure wraps the window's own
  bool minimized = false;
  UserSizing sizing = UserSizing::WidthOnly;
  WidthRange sizingWidths;
  std::vector<ControlRecord> controls;
  ControlRecord* Find(std::string_view control);
  const ControlRecord* Find(std::string_view control) const;
};

class HeadlessWindows : public WindowPort {
 public:
  HeadlessWindows(Machine& machine, EffectSink& sink) : machine_(machine), sink_(sink) {}

  WindowId CreateFromLayout(const WindowLayout& layout, WindowId owner, bool modal) override;
  void Destroy(WindowId window) override;
  bool Exists(WindowId window) const override;
  void Show(WindowId window) override;
  void Hide(WindowId window) override;
  bool Visible(WindowId window) const override;
  void BringToFront(WindowId window) override;
  Rect OuterRect(WindowId window) const override;
  Size ClientSize(WindowId window) const override;
  void SetOuterRect(WindowId window, Rect rect) override;
  void SetUserSizing(WindowId window, UserSizing sizing, WidthRange widths) override;
  Size ScreenSize() const override;
  int PixelScale(WindowId /*window*/) const override { return pixelScale; }
  // The screen's scale, as a test sets it.
  int pixelScale = 1;
  std::optional<Rect> TaskBarRect() const override { return machine_.taskBar; }
  std::optional<Rect> PublishedWorkArea() const override { return machine_.publishedWorkArea; }
  void SetBackground(WindowId window, Colour colour) override;
  Colour Background(WindowId window) const override;
  void SetChecked(WindowId window, std::string_view control, bool checked) override;
  bool Checked(WindowId window, std::string_view control) const override;
  void SetTag(WindowId window, std::string_view control, std::string tag) override;
  std::string Tag(WindowId window, std::string_view control) const override;
  void SetControlBackground(WindowId window, std::string_view control, Colour colour) override;
  void SetText(WindowId window, std::string_view control, std::string_view text) override;
  std::string Text(WindowId window, std::string_view control) const override;
  void SetControlVisible(WindowId window, std::string_view control, bool visible) override;
  bool ControlVisible(WindowId window, std::string_view control) const override;
  void SetEnabled(WindowId window, std::string_view control, bool enabled) override;
  bool Enabled(WindowId window, std::string_view control) const override;
  void SetPlace(WindowId window, std::string_view control, Rect place) override;
  Rect Place(WindowId window, std::string_view control) const override;
  Rect ScreenRect(WindowId window, std::string_view control) const override;
  void SetItems(WindowId window, std::string_view control,
                std::span<const std::string> items) override;
  std::vector<std::string> Items(WindowId window, std::string_view control) const override;
  void SetSelection(WindowId window, std::string_view control, int index) override;
  int Selection(WindowId window, std::string_view control) const override;
  void SetScrollRange(WindowId window, std::string_view control, ScrollRange range) override;
  ScrollRange GetScrollRange(WindowId window, std::string_view control) const override;
  void SetScrollPosition(WindowId window, std::string_view control, int position) override;
  int ScrollPosition(WindowId window, std::string_view control) const override;
  void ShowCanvas(WindowId window, std::string_view control, const PixelSurface& picture,
                  Point origin) override;
  void SetFocus(WindowId window, std::string_view control) override;
  Point CursorPosition() const override { return cursor; }
  void SetCapture(WindowId window, std::string_view control) override;
  void ReleaseCapture() override;
  void AddToolTip(WindowId window, std::string_view control, std::string_view text) override;
  void ShowBalloon(WindowId window, Point screen, std::string_view text) override;
  void SetTrayIconShown(WindowId window, bool shown) override;
  bool TrayIconShown(WindowId window) const override;
  bool ShowTrayNotice(WindowId window, std::string_view title, std::string_view text,
                      bool warning) override;
  bool TrayAvailable() const override { return machine_.trayAvailable; }
  void Minimize(WindowId window) override;
  bool Minimized(WindowId window) const override;
  bool RegisterHotKey(WindowId window, int id, int modifiers, int virtualKey) override;
  WindowId ForegroundWindow() const override;
  void SendNonClientButtonDown(WindowId window, int hitTest) override;
  void SetSnappingProcedure(WindowId window, bool installed) override;
  std::string FocusedControl(WindowId window) const override;
  void BeginWindowDrag(WindowId window) override;

  // The pointer on the screen, and the control that holds the mouse capture.
  Point cursor{};
  WindowId captureWindow = kNoWindow;
  std::string captureControl;
  int hotKeyWindow = kNoWindow;
  int hotKeyId = 0;

  // The window in front: one of the program's, kOtherProgramWindow or
  // kNoWindow. Showing a window brings it to the front; destroying the one
  // in front hands the front to its owner; hiding it, to a shown window it
  // owns.
  WindowId foreground = kNoWindow;
  // The control of the window in front that has the keyboard focus; empty
  // when the window itself has it (as after it is shown).
  std::string focusedControl;
  // Brings a window to the front with the focus on one of its controls
  // (empty: the window itself); when the program gains or loses the front
  // (a window of its own in front or not), onForegroundChanged hears it.
  void SetForeground(WindowId window, std::string control = {});
  std::function<void(bool)> onForegroundChanged;
  // Where a frame message sent to a window goes (the desktop's delivery).
  std::function<void(WindowId, int)> onNonClientButtonDown;
  // Told of every window just before it goes.
  std::function<void(WindowId)> onDestroy;
  // Where a window's shown, hidden and size-changed events go (the core),
  // delivered before the call that caused them returns.
  std::function<void(WindowId, WindowEventKind)> onWindowEvent;

  WindowRecord* Get(WindowId window);
  const WindowRecord* Get(WindowId window) const;
  WindowId FindByName(std::string_view name) const;
  // A control of a window; a name no layout has is reported, so that a
  // misspelt name shows in every test.
  ControlRecord* Control(WindowId window, std::string_view control);
  const ControlRecord* Control(WindowId window, std::string_view control) const;
  std::vector<WindowId> Ids() const;

 private:
  Machine& machine_;
  EffectSink& sink_;
  std::map<WindowId, WindowRecord> windows_;
  WindowId next_ = 1;
};

// The window of another program on the same desktop; it records the keys it
// receives.
inline constexpr WindowId kOtherProgramWindow = -1;

}  // namespace oriwen::headless
