#pragma once
// The Qt shell's windows: every Qt signal or event of the program's windows
// becomes one call of app/events.h; nothing here decides anything for the
// program.
#include <QMargins>
#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/events.h"
#include "platform/linux/linux_hooks.h"
#include "platform/linux/qt_widgets.h"
#include "platform/window_port.h"

class QObject;
class QEvent;
class QTimer;
class QSystemTrayIcon;
class QMenu;

namespace oriwen::linux_shell {

class QtWindows : public WindowPort {
 public:
  explicit QtWindows(LinuxHooks& hooks);
  ~QtWindows() override;
  QtWindows(const QtWindows&) = delete;
  QtWindows& operator=(const QtWindows&) = delete;

  // The program the windows' events go to.
  void Attach(Program& program) { program_ = &program; }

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
  int PixelScale(WindowId window) const override;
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
  Point CursorPosition() const override;
  void SetCapture(WindowId window, std::string_view control) override;
  void ReleaseCapture() override;
  void AddToolTip(WindowId window, std::string_view control, std::string_view text) override;
  void ShowBalloon(WindowId window, Point screen, std::string_view text) override;
  void SetTrayIconShown(WindowId window, bool shown) override;
  bool TrayIconShown(WindowId window) const override;
  bool ShowTrayNotice(WindowId window, std::string_view title, std::string_view text,
                      bool warning) override;
  bool TrayAvailable() const override;
  // A line of the shell's own under the tray icon's tip (what the player
  // must know while it lasts, such as a sound output gone); empty: none.
  void SetTrayNotice(const std::string& notice);
  void Minimize(WindowId window) override;
  bool Minimized(WindowId window) const override;
  bool RegisterHotKey(WindowId window, int id, int modifiers, int virtualKey) override;
  WindowId ForegroundWindow() const override;
  void SendNonClientButtonDown(WindowId window, int hitTest) override;
  // X11 has no task bar window of its own kind: panels reserve their room
  // in the work area instead.
  std::optional<Rect> TaskBarRect() const override { return std::nullopt; }
  // The primary screen's available area: the window manager's
  // _NET_WORKAREA on X11.
  std::optional<Rect> PublishedWorkArea() const override;
  void SetSnappingProcedure(WindowId window, bool installed) override;

  // The window's frame moved or changed its size (a ConfigureNotify).
  void FrameChanged(WindowId window);
  std::string FocusedControl(WindowId window) const override;
  void BeginWindowDrag(WindowId window) override;

  // Where the global hot key is registered (keyboard capture below Qt);
  // false when it could not be.
  std::function<bool(int id, int modifiers, int virtualKey)> onRegisterHotKey;

  ShellWindow* Widget(WindowId window) const;
  QWidget* Control(WindowId window, std::string_view control) const;
  // The program's main window (laid out with kWindowMain), while it
  // exists. Its procedure chain is the one the main window's filter wraps.
  WindowId MainWindow() const { return Exists(main_) ? main_ : kNoWindow; }

  // Deliveries to the core (the shell's one way in); nothing without a
  // program attached.
  void DeliverWindowEvent(WindowId window, WindowEventKind kind);
  void DeliverControlEvent(WindowId window, const std::string& control, const ControlEvent& event);
  // A mouse button message of a widget of the program: offered to the
  // thread mouse hook first, then to the control. True when it is eaten.
  bool DeliverMouse(QObject* watched, QEvent* event);

 private:
  struct ControlRecord {
    ControlSpec layout;
    QWidget* widget = nullptr;  // none for timers, the tray icon, the MIDI component
    std::string text;           // controls without a widget
    std::string tag;
    bool checked = false;
    bool visible = true;
    bool enabled = true;
  };
  struct Record {
    ShellWindow* widget = nullptr;
    std::vector<ControlRecord> controls;
    Colour background = 0;
    bool trayShown = false;
    std::unique_ptr<QSystemTrayIcon> tray;
    std::unique_ptr<QMenu> trayMenu;  // its right-click menu
    UserSizing sizing = UserSizing::WidthOnly;
    WidthRange sizingWidths;
    bool sizingSet = false;  // until the program says, the window manager decides
    // The frame the window manager said it will draw, asked before the
    // window has one, for the size limits it was asked with.
    struct {
      bool asked = false;
      bool fixed = false;
      QMargins margins;
    } frameToBe;
  };
  // The frame around a window: as the window manager drew it, or, before it
  // has drawn one, the frame it will draw (none without a window manager).
  QMargins FrameMargins(WindowId window) const;
  // The window's size limits for the window manager, from its sizing rule
  // and its present size.
  static void ApplySizeLimits(Record& record);
  class MouseRouter;

  Record* Find(WindowId window);
  const Record* Find(WindowId window) const;
  ControlRecord* FindControl(WindowId window, std::string_view control);
  const ControlRecord* FindControl(WindowId window, std::string_view control) const;
  QWidget* CreateControl(WindowId window, QWidget* parent, const ControlSpec& laidOut);
  // Gives a control the font its text fits in (and a narrow button its
  // text upright).
  void ShowText(QWidget* widget, const ControlSpec& laidOut, const QString& text);
  void Watch(QWidget* widget, WindowId window, std::string_view control);

  LinuxHooks& hooks_;
  Program* program_ = nullptr;
  std::map<WindowId, Record> windows_;
  // Each watched widget: its window and control ("" for the window itself).
  std::map<const QObject*, std::pair<WindowId, std::string>> owners_;
  std::unique_ptr<MouseRouter> router_;
  WindowId next_ = 1;
  WindowId main_ = kNoWindow;
  bool settingScroll_ = false;  // the program, not the user, moves a scroll bar
  // Snapping of the main window, whose frame the window manager moves: a
  // drag is followed until the button is released, then handed to the
  // program as the frame press and the last moving or sizing message.
  void DragEnded();
  bool snapping_ = false;
  bool dragging_ = false;
  QRect restingClient_;  // the main window's client area before the drag
  bool restingKnown_ = false;
  QRect programClient_;               // the client area the program last asked for
  std::unique_ptr<QTimer> dragPoll_;  // watches for the release
  bool trayWarned_ = false;
  std::string trayNotice_;
  QString TrayTip(const QString& text) const;
};

}  // namespace oriwen::linux_shell
