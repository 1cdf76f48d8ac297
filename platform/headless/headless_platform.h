#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/events.h"
#include "input/key_event.h"
#include "input/main_window_filter.h"
#include "platform/common/profile_file_store.h"
#include "platform/ports.h"

namespace oriwen {
struct Program;
}

namespace oriwen::headless {

// What the machine around the program looks like; shared by every program
// started on it, so that a second instance sees the first.
struct Machine {
  Size screen{1920, 1080};
  int midiDevices = 1;
  int osMajorVersion = 10;
  bool composition = true;
  std::set<HookKind> failingHooks;
  int largestOuterWidth = 0;          // 0: no limit
  Rect frame{8, 31, 8, 8};            // left, top, right, bottom frame thickness
  std::set<std::string> namedTokens;  // held single-instance tokens
  std::string programDirectory;       // native path, UTF-8
  std::string programFile = "Oriwen.exe";
  std::optional<Rect> taskBar;            // the task bar's window rectangle, if any
  std::optional<Rect> publishedWorkArea;  // a work area the window system states itself
  bool trayAvailable = true;  // the desktop has a notification area
};

// Every observable effect, one line each (see docs/driver-protocol.md).
using EffectSink = std::function<void(const std::string&)>;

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
  void SetUserSizing(WindowId window, UserSizing sizing) override;
  Size ScreenSize() const override;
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
  bool TrayAvailable() const override { return machine_.trayAvailable; }
  void Minimize(WindowId window) override;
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

// Timers on a virtual clock: advancing it runs the due ticks in time order.
class HeadlessTimers : public TimerPort {
 public:
  using TickHandler = std::function<void(WindowId, const std::string&)>;
  struct Running {
    WindowId window;
    std::string name;
    int period;
  };
  std::vector<Running> RunningTimers() const;
  void SetTimerPeriod(WindowId window, std::string_view timer, int periodMs) override;
  int TimerPeriod(WindowId window, std::string_view timer) const override;
  void Advance(std::int64_t ms, const TickHandler& onTick);
  std::int64_t Now() const { return now_; }

 private:
  struct Timer {
    int period = 0;
    std::int64_t due = 0;
  };
  std::map<std::pair<WindowId, std::string>, Timer> timers_;
  std::int64_t now_ = 0;
};

class HeadlessMidi : public MidiPort {
 public:
  HeadlessMidi(Machine& machine, EffectSink& sink) : machine_(machine), sink_(sink) {}
  int DeviceCount() override { return machine_.midiDevices; }
  bool Open(int deviceIndex) override;
  void SendShortMessage(std::uint32_t message) override;
  std::vector<std::uint32_t> sent;

 private:
  Machine& machine_;
  EffectSink& sink_;
};

// The real file store, on the program's temporary directory, with each write
// reported.
class HeadlessStore : public ProfileFileStore {
 public:
  explicit HeadlessStore(EffectSink& sink) : sink_(sink) {}
  bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                          std::string_view path) override;
  // One replacement of the file, reported as one line per value.
  bool WriteProfileStrings(std::span<const ProfileWrite> batch, std::string_view path) override;
  int writes = 0;

 private:
  EffectSink& sink_;
};

class HeadlessProcess : public ProcessPort {
 public:
  HeadlessProcess(Machine& machine, EffectSink& sink) : machine_(machine), sink_(sink) {}
  TokenHandle OpenSingleInstanceToken(std::string_view name) override;
  TokenHandle CreateSingleInstanceToken(std::string_view name) override;
  void CloseToken(TokenHandle token) override;
  int OsMajorVersion() override { return machine_.osMajorVersion; }
  std::string ProgramDirectory() override { return machine_.programDirectory; }
  std::string ProgramFile() override;
  void EndProcess(int exitCode) override;
  bool StartProgram(std::string_view file) override;
  void EndMessageLoop() override { loopEnded = true; }
  bool loopEnded = false;

  bool ended = false;
  int exitCode = 0;

 private:
  Machine& machine_;
  EffectSink& sink_;
  std::map<TokenHandle, std::string> tokens_;  // handle -> name; opened handles too
  std::set<TokenHandle> created_;
  TokenHandle next_ = 1;
};

class HeadlessMessages : public MessageBoxPort {
 public:
  explicit HeadlessMessages(EffectSink& sink) : sink_(sink) {}
  MessageAnswer ShowMessageBox(WindowId owner, std::string_view text, std::string_view title,
                               MessageButtons buttons, MessageIcon icon) override;
  std::deque<MessageAnswer> scriptedAnswers;
  struct Shown {
    std::string text, title;
    MessageButtons buttons;
    MessageIcon icon;
  };
  std::vector<Shown> shown;

 private:
  EffectSink& sink_;
};

class HeadlessHooks : public HookPort {
 public:
  HeadlessHooks(Machine& machine, EffectSink& sink) : machine_(machine), sink_(sink) {}
  HookHandle InstallHook(HookKind kind) override;
  void RemoveHook(HookHandle hook) override;
  bool Installed(HookKind kind) const;
  // A window procedure goes with its window: no removal to report.
  void Forget(HookKind kind);
  std::map<HookHandle, HookKind> installed;

 private:
  Machine& machine_;
  EffectSink& sink_;
  HookHandle next_ = 1;
};

// The window of another program on the same desktop; it records the keys it
// receives.
inline constexpr WindowId kOtherProgramWindow = -1;

// A key message a window received: which window, the message, the code.
struct ReceivedKey {
  WindowId window = kNoWindow;
  std::string control;  // empty: the window itself had the focus
  MainWindowMessageKind message = MainWindowMessageKind::KeyDown;
  int virtualKey = 0;
  friend bool operator==(const ReceivedKey&, const ReceivedKey&) = default;
};

// How one keystroke went through the window system.
struct KeyDelivery {
  bool repeat = false;        // a press of a key already held
  bool lowLevelSeen = false;  // the background hook was called
  bool lowLevelSwallowed = false;
  bool threadSeen = false;  // the thread keyboard hook was called
  bool threadSwallowed = false;
  WindowId reached = kNoWindow;  // the window that received the message, if any
};

// How one mouse button message went.
struct MouseDelivery {
  bool hookSeen = false;  // the thread mouse hook was called
  bool hookSwallowed = false;
  bool reachedControl = false;  // the control's own event ran
};

// The desktop's keyboard and window messages, delivered as the window system
// does: the low-level hooks hear every keystroke of the desktop first; a key
// bound for a window of the program then goes through the thread keyboard
// hook; a key that neither swallowed reaches the window in front, or the
// control of it that has the focus (the main window itself through its
// key-capture procedure). A swallowed key reaches no
// window. Keys are given by their left/right codes (160..165 for Shift, Ctrl
// and Alt; 16, 17 and 18 count as the left keys); windows get the generic
// codes.
class HeadlessDesktop {
 public:
  HeadlessDesktop(HeadlessWindows& windows, HeadlessHooks& hooks, EffectSink& sink)
      : windows_(windows), hooks_(hooks), sink_(sink) {}
  // The program whose hook procedures the desktop calls (the shell's one
  // pointer); none until attached.
  void Attach(Program& program) { program_ = &program; }

  // A key pressed (or auto-repeated, when it is held already) or released
  // with the window in front receiving it.
  KeyDelivery Press(int virtualKey, bool extended = false);
  KeyDelivery Release(int virtualKey, bool extended = false);
  // A mouse button on a control at client coordinates of the control, as
  // the window system delivers it: to the control holding the capture if
  // any, through the thread mouse hook, then to the control itself.
  MouseDelivery Mouse(WindowId window, std::string_view control, ControlEventKind kind, Point at);
  // A user's click on a control: a check box or toggle button changes its
  // state and a radio button is chosen before the click is reported.
  void Click(WindowId window, std::string_view control);
  // The user chooses an item of a combo box, or moves a scroll bar.
  void Choose(WindowId window, std::string_view control, int index);
  void Scroll(WindowId window, std::string_view control, int position);
  // The title bar's close button.
  void RequestClose(WindowId window);
  // A timer's tick, handed to the program.
  void TimerTick(WindowId window, const std::string& timer);
  // A window's own event, handed to the program.
  void WindowEvent(WindowId window, WindowEventKind kind);
  // The program gained or lost the front, handed to the program.
  void ForegroundChanged(bool programInFront);
  // A frame message to the main window, through its procedure chain. A
  // moving or sizing rectangle that reaches the system's own handling
  // becomes the window's place, as the program left it.
  FilterVerdict SendToMainWindow(const MainWindowMessage& message);
  // A frame message to any window: the main window's goes through its
  // procedure chain, another window's to the system's own handling.
  void SendFrameMessage(WindowId window, const MainWindowMessage& message);
  // The main window's procedures (its key-capture filter) go with it; its
  // procedure chain hears of its destruction first.
  void OnWindowDestroyed(WindowId window);

  std::vector<ReceivedKey> received;  // every key message any window received
  std::vector<ReceivedKey> ReceivedBy(WindowId window) const;
  // "main", "settings", "wizard", "other", "none" or the window's name.
  std::string WindowName(WindowId window) const;

 private:
  KeyDelivery Deliver(int virtualKey, bool extended, bool up);

  HeadlessWindows& windows_;
  HeadlessHooks& hooks_;
  EffectSink& sink_;
  Program* program_ = nullptr;
  std::set<int> held_;  // left/right codes of the keys held down
};

class HeadlessGlass : public GlassPort {
 public:
  HeadlessGlass(Machine& machine, HeadlessWindows& windows, EffectSink& sink)
      : machine_(machine), windows_(windows), sink_(sink) {}
  bool CompositionEnabled() override { return machine_.composition; }
  void MakeLayered(WindowId window, bool keepExtendedStyles) override;
  void SetLayeredColourKey(WindowId window, Colour key) override;
  void ExtendFrameIntoClientArea(WindowId window, Margins margins) override;

 private:
  Machine& machine_;
  HeadlessWindows& windows_;
  EffectSink& sink_;
};

// Text in a stand-in font: every Latin cell 6 x 12 pixels, every other
// character two cells, drawn as a filled box with a one-pixel gap, so that
// tests can see where text went and how wide it is.
class HeadlessGlyphs : public GlyphPort {
 public:
  Size MeasureText(const FontSpec& font, std::string_view text) override;
  void DrawText(PixelSurface& surface, int x, int y, const FontSpec& font, std::string_view text,
                Pixel colour) override;
};

class HeadlessSound : public SoundPort {
 public:
  explicit HeadlessSound(EffectSink& sink) : sink_(sink) {}
  void Beep() override;
  void PlayWav(std::span<const std::uint8_t> wav) override;

 private:
  EffectSink& sink_;
};

// One program's machine-side: every port, in memory (the settings store on
// real files in the program directory).
class Platform {
 public:
  Platform(Machine& machine, EffectSink sink);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  Ports ports();

  Machine& machine;
  EffectSink sink;
  HeadlessWindows windows;
  HeadlessTimers timers;
  HeadlessMidi midi;
  HeadlessStore store;
  HeadlessProcess process;
  HeadlessMessages messages;
  HeadlessHooks hooks;
  HeadlessGlass glass;
  HeadlessGlyphs glyphs;
  HeadlessSound sound;
  HeadlessDesktop desktop;
};

// A fresh temporary directory that is removed with the object.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string HexBytes(std::string_view bytes);
std::string DescribeMidi(std::uint32_t message);
// "keydown", "keyup", "syskeydown", "syskeyup" (and the frame messages).
std::string MessageName(MainWindowMessageKind kind);
// "L,T,R,B".
std::string RectEdgesText(const Rect& rect);

}  // namespace oriwen::headless
