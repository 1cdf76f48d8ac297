#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/win32_studio_menu.h"
#include "platform/win32/win32_window_records.h"
#include "platform/window_port.h"

namespace oriwen::win32 {

class Shell;

class Win32Windows : public WindowPort {
 public:
  explicit Win32Windows(Shell& shell) : shell_(shell) {}
  ~Win32Windows() override;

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
  // Gives the window a sizing border, keeping its client area; which drags
  // of it size the window is the main window's procedure's rule, applied to
  // every frame message.
  void SetUserSizing(WindowId window, UserSizing sizing, WidthRange widths) override;
  Size ScreenSize() const override;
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
  // A balloon of the icon (NIF_INFO).
  bool ShowTrayNotice(WindowId window, std::string_view title, std::string_view text,
                      bool warning) override;
  bool TrayAvailable() const override { return true; }
  void Minimize(WindowId window) override;
  bool Minimized(WindowId window) const override;
  bool RegisterHotKey(WindowId window, int id, int modifiers, int virtualKey) override;
  // The program's window in front, or none when another program's is.
  WindowId ForegroundWindow() const override;
  // Through the whole procedure chain, the key-capture procedure first.
  void SendNonClientButtonDown(WindowId window, int hitTest) override;
  // The task bar: the top-level window of class "Shell_TrayWnd".
  std::optional<Rect> TaskBarRect() const override;
  // Windows publishes SPI_GETWORKAREA, but the program derives the work
  // area from the task bar itself: none.
  std::optional<Rect> PublishedWorkArea() const override { return std::nullopt; }
  // The program's procedure chain wraps the window while its key-capture
  // filter or its snapping procedure is on.
  void SetSnappingProcedure(WindowId window, bool installed) override;
  void SetKeyFilterProcedure(WindowId window, bool installed);
  std::string FocusedControl(WindowId window) const override;
  void BeginWindowDrag(WindowId window) override;

  // Wraps the window's procedure in a layer; removing a layer that others
  // wrap leaves it in place but passing everything on.
  void InstallLayer(WindowId window, ProcedureLayer layer, LayerProcedure procedure);
  void RemoveLayer(WindowId window, ProcedureLayer layer);

  WindowRecord* Get(WindowId window);
  const WindowRecord* Get(WindowId window) const;
  WindowId FromHandle(HWND hwnd) const;
  // The window laid out as the program's main window (kWindowMain), or none.
  WindowId MainWindow() const;
  HWND Handle(WindowId window) const;
  // The window and control a control's handle belongs to; false for a
  // handle that is no control of a laid-out window.
  bool FindControl(HWND hwnd, WindowId& window, const ControlRecord*& control) const;
  // The handle of a control of a window, or none.
  HWND ControlHandle(WindowId window, std::string_view control) const;

  // The window procedure of every program window (the innermost one).
  LRESULT WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The procedure of every canvas.
  LRESULT CanvasProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The procedure of a layer, called by the layer's thunk.
  LRESULT LayerMessage(ProcedureLayer layer, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void CreateControl(WindowRecord& record, const ControlSpec& laidOut);
  void MakeControlWindow(WindowRecord& record, ControlRecord& control);
  // Wholly above or left of the window's client area.
  static bool OutOfSight(const ControlSpec& place);
  void Release(WindowRecord& record);
  // What goes with a window however it is destroyed: its tray icon, its
  // owner's input (a modal window), its records.
  void Forget(WindowId window);
  ControlRecord* Control(WindowId window, std::string_view control);
  const ControlRecord* Control(WindowId window, std::string_view control) const;
  void ScrollMessage(WindowId window, HWND bar, WPARAM wParam);
  void CommandMessage(WindowId window, HWND from, int code);
  void SizeMessage(WindowId window, WindowRecord& record);
  HWND ToolTipsOf(WindowRecord& record);
  void AttachToolTip(WindowRecord& record, const ControlRecord& control, std::string_view text);
  void AttachPendingToolTips(WindowRecord& record);
  void UpdateProgramChain(WindowId window);
  bool ProgramChainMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void DrawMonospaceLabel(const WindowRecord& record, const DRAWITEMSTRUCT& item);

  Shell& shell_;
  std::map<WindowId, WindowRecord> windows_;
  WindowId next_ = 1;
  WindowId destroyingThroughPort_ = kNoWindow;  // the window Destroy is destroying
  HWND balloon_ = nullptr;                      // the tracking balloon tip, made on first use
  std::wstring balloonText_;
  Win32StudioMenu studioMenu_;
};

}  // namespace oriwen::win32
