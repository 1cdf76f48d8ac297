#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/pixel_surface.h"

namespace oriwen {

enum class ControlKind {
  ToggleButton,  // check box drawn as a push button
  CheckBox,
  RadioButton,
  Label,
  Edit,
  ComboBox,
  HScrollBar,
  PushButton,
  Canvas,
  Timer,
  TrayIcon,
  MidiComponent,
};

// Flags of a laid-out control.
enum ControlFlag : unsigned {
  kControlHidden = 1u << 0,     // not visible at creation
  kControlDisabled = 1u << 1,   // a label without a mouse role: presses reach the window
  kControlClickable = 1u << 2,  // a label that reports its clicks
  kControlMonospace = 1u << 3,  // text in the monospaced font (Latin 1 cell, CJK 2)
  kControlReadOnly = 1u << 4,   // an edit box the user cannot type into
  kControlCentred = 1u << 5,    // an edit box's text centred
  kControlMultiLine = 1u << 6,  // an edit box whose text wraps onto further lines
};

// One control of a window exactly as laid out, in client coordinates.
struct ControlSpec {
  std::string_view name;
  ControlKind kind;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string_view text;
  unsigned flags = 0;
};

// Flags of a laid-out window.
enum WindowFlag : unsigned {
  // The program's main window: the window its key-capture filter and
  // snapping wrap, for a shell that must know which one that is.
  kWindowMain = 1u << 0,
};

// A window as laid out: its outer size, title, controls and flags.
struct WindowLayout {
  std::string_view name;
  std::string_view title;
  int width = 0;
  int height = 0;
  std::span<const ControlSpec> controls;
  unsigned flags = 0;
};

// What the user may change of a window's size with the mouse (its frame).
enum class UserSizing { None, WidthOnly };

// The client widths the user may drag a window between, both included.
struct WidthRange {
  int narrowest = 0;
  int widest = 0;
  friend bool operator==(const WidthRange&, const WidthRange&) = default;
};

// The range of a scroll bar, both ends included.
struct ScrollRange {
  int minimum = 0;
  int maximum = 0;
  friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};

// Windows and their controls. Calls are synchronous: a size change has
// taken effect (and its handlers have run) when the call returns. Controls
// are named as their layout names them; an unknown name changes nothing and
// reads as empty.
class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // --- windows ---
  // A modal window disables its owner until it is destroyed; the call
  // returns at once either way.
  virtual WindowId CreateFromLayout(const WindowLayout& layout, WindowId owner, bool modal) = 0;
  virtual void Destroy(WindowId window) = 0;
  virtual bool Exists(WindowId window) const = 0;
  // Shows the window and brings it to the front.
  virtual void Show(WindowId window) = 0;
  virtual void Hide(WindowId window) = 0;
  virtual bool Visible(WindowId window) const = 0;
  // Brings a shown window to the front (SetForegroundWindow).
  virtual void BringToFront(WindowId window) = 0;

  virtual Rect OuterRect(WindowId window) const = 0;
  virtual Size ClientSize(WindowId window) const = 0;
  virtual void SetOuterRect(WindowId window, Rect rect) = 0;
  // Size of the primary display (not the work area).
  virtual Size ScreenSize() const = 0;
  // The task bar's window rectangle (the top-level window of class
  // "Shell_TrayWnd" with an empty title); none when the desktop has none.
  virtual std::optional<Rect> TaskBarRect() const = 0;
  // The work area as the window system publishes it (an X11 window
  // manager's _NET_WORKAREA); none where the program derives it from the
  // task bar instead.
  virtual std::optional<Rect> PublishedWorkArea() const = 0;
  // How the user may size the window through its frame. Where the program
  // sees every frame message (Windows) it enforces the rule itself and a
  // shell may ignore this; where a window manager sizes the window, the
  // shell turns it into the window's size limits. The program's own
  // SetOuterRect is never limited by it. `widths` bounds the client width
  // of a WidthOnly window.
  virtual void SetUserSizing(WindowId window, UserSizing sizing, WidthRange widths) = 0;

  virtual void SetBackground(WindowId window, Colour colour) = 0;
  virtual Colour Background(WindowId window) const = 0;

  // --- controls ---
  virtual void SetChecked(WindowId window, std::string_view control, bool checked) = 0;
  virtual bool Checked(WindowId window, std::string_view control) const = 0;
  virtual void SetTag(WindowId window, std::string_view control, std::string tag) = 0;
  virtual std::string Tag(WindowId window, std::string_view control) const = 0;
  virtual void SetControlBackground(WindowId window, std::string_view control, Colour colour) = 0;
  virtual void SetText(WindowId window, std::string_view control, std::string_view text) = 0;
  virtual std::string Text(WindowId window, std::string_view control) const = 0;
  virtual void SetControlVisible(WindowId window, std::string_view control, bool visible) = 0;
  virtual bool ControlVisible(WindowId window, std::string_view control) const = 0;
  virtual void SetEnabled(WindowId window, std::string_view control, bool enabled) = 0;
  virtual bool Enabled(WindowId window, std::string_view control) const = 0;
  // Place and size in client coordinates.
  virtual void SetPlace(WindowId window, std::string_view control, Rect place) = 0;
  virtual Rect Place(WindowId window, std::string_view control) const = 0;
  // The control's rectangle on the screen (GetWindowRect).
  virtual Rect ScreenRect(WindowId window, std::string_view control) const = 0;
  // Combo boxes: the items, and the selected one (-1 none).
  virtual void SetItems(WindowId window, std::string_view control,
                        std::span<const std::string> items) = 0;
  virtual std::vector<std::string> Items(WindowId window, std::string_view control) const = 0;
  virtual void SetSelection(WindowId window, std::string_view control, int index) = 0;
  virtual int Selection(WindowId window, std::string_view control) const = 0;
  // Scroll bars. Setting the range or position reports no event.
  virtual void SetScrollRange(WindowId window, std::string_view control, ScrollRange range) = 0;
  virtual ScrollRange GetScrollRange(WindowId window, std::string_view control) const = 0;
  virtual void SetScrollPosition(WindowId window, std::string_view control, int position) = 0;
  virtual int ScrollPosition(WindowId window, std::string_view control) const = 0;
  // Canvases: shows the control-sized block of `picture` whose top-left
  // corner is `origin`; parts outside the picture show white.
  virtual void ShowCanvas(WindowId window, std::string_view control, const PixelSurface& picture,
                          Point origin) = 0;
  // Keyboard focus on a control of the window.
  virtual void SetFocus(WindowId window, std::string_view control) = 0;
  // The control of the window that has the keyboard focus; empty when none
  // of its controls has it.
  virtual std::string FocusedControl(WindowId window) const = 0;

  // --- pointer ---
  virtual Point CursorPosition() const = 0;
  // Mouse capture on a control: its button events come to it wherever the
  // pointer is, until released.
  virtual void SetCapture(WindowId window, std::string_view control) = 0;
  virtual void ReleaseCapture() = 0;

  // --- tips and the notification area ---
  // A balloon tool tip for the control, shown when the pointer rests on it.
  virtual void AddToolTip(WindowId window, std::string_view control, std::string_view text) = 0;
  // A balloon tip pointing at a point of the screen, until the next one.
  virtual void ShowBalloon(WindowId window, Point screen, std::string_view text) = 0;
  // The window's notification-area icon (its layout's TrayIcon control,
  // with the control's text as its tip) shown or removed.
  virtual void SetTrayIconShown(WindowId window, bool shown) = 0;
  virtual bool TrayIconShown(WindowId window) const = 0;
  // A notice beside the window's notification-area icon while it is shown
  // (a balloon naming a saved file); a warning looks like one. False when
  // none could be shown.
  virtual bool ShowTrayNotice(WindowId window, std::string_view title, std::string_view text,
                              bool warning) = 0;
  // Whether the desktop has a notification area to show the icon in now.
  virtual bool TrayAvailable() const = 0;
  // Minimises a shown window (to the task bar, where the desktop has one).
  virtual void Minimize(WindowId window) = 0;
  // Whether a shown window is minimised now (by the program or the user).
  virtual bool Minimized(WindowId window) const = 0;

  // The global hot key; the shell reports a press to the core.
  virtual bool RegisterHotKey(WindowId window, int id, int modifiers, int virtualKey) = 0;

  // The window in front of the desktop when it is one of the program's own,
  // else kNoWindow (another program in front, or none).
  virtual WindowId ForegroundWindow() const = 0;
  // Sends the window a mouse press on its frame (a non-client button-down
  // with this hit-test code), synchronously and through the window's whole
  // procedure chain, so that the key-capture procedure sees it first.
  virtual void SendNonClientButtonDown(WindowId window, int hitTest) = 0;
  // Wraps the window's procedure with the snapping procedure (installed),
  // or puts back the one it replaced. While wrapped, the window's frame
  // presses, its moving and sizing rectangles and its destruction reach
  // OnMainWindowMessage, and a rectangle the program returns replaces the
  // proposed one.
  virtual void SetSnappingProcedure(WindowId window, bool installed) = 0;
  // The window follows the pointer while the left button stays down, as
  // if its title bar had been pressed. Called while the button is down.
  virtual void BeginWindowDrag(WindowId window) = 0;
};

}  // namespace oriwen
