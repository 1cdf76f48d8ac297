#pragma once
// The Windows shell: every port on the Win32 API. Texts cross into Windows
// through the ANSI functions in code page 936; the core stays UTF-8. The
// shell turns each message into one call of app/events.h and holds no rule
// of the program.
#include <windows.h>
// The settings store port has a method of this name; keep the ANSI macro off it.
#undef WriteProfileString
// The glyph port has a method of this name; keep the ANSI macro off it.
#undef DrawText

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/events.h"
#include "platform/common/file_take_store.h"
#include "platform/common/no_midi_out_port.h"
#include "platform/common/profile_file_store.h"
#include "platform/ports.h"
#include "platform/win32/win32_takes.h"

namespace oriwen {
struct Program;
}

namespace oriwen::win32 {

// The program's texts are UTF-8; the window system gets them as UTF-16
// through the wide functions, so that they read right under any code page.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(const std::wstring& wide);

// The layers that wrap a window's procedure, innermost first. Each layer
// sees a message after the layers installed after it. The main window's
// procedure chain of the program (its key-capture filter, then snapping)
// is one layer: the program keeps the order inside it.
enum class ProcedureLayer { ProgramChain, kCount };

// A window procedure layer: true when it consumed the message.
using LayerProcedure = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;

struct ControlRecord {
  ControlSpec laidOut;
  HWND hwnd = nullptr;  // none for timers, the tray icon and the MIDI component
  std::string tag;
  // Controls without a window keep these themselves.
  std::string text;
  bool visible = true;
  bool enabled = true;
  bool hasBackground = false;
  Colour background = 0;
  HBRUSH brush = nullptr;
  // Canvases: the bitmap shown in the control (32-bit top-down DIB, the
  // size of the control).
  HBITMAP bitmap = nullptr;
  std::uint32_t* pixels = nullptr;
  int bitmapWidth = 0;
  int bitmapHeight = 0;
};

struct Layer {
  WNDPROC previous = nullptr;
  LayerProcedure procedure;
  bool installed = false;
};

struct WindowRecord {
  HWND hwnd = nullptr;
  std::string name;
  WindowId owner = kNoWindow;
  bool main = false;  // laid out as the program's main window
  bool modal = false;
  Colour background = 0;
  HBRUSH brush = nullptr;
  Size lastClient{};  // the client size last reported
  bool trayIconShown = false;
  HWND toolTips = nullptr;  // the window's tool-tip control, made on first use
  std::vector<ControlRecord> controls;
  Layer layers[static_cast<int>(ProcedureLayer::kCount)];
  // The parts of the program's procedure chain that wrap the window.
  bool keyFilterProcedure = false;
  bool snappingProcedure = false;
  ControlRecord* Find(std::string_view control);
  const ControlRecord* Find(std::string_view control) const;
};

class Shell;

// The studio menu (MIDI 输出, 开始录音/停止录音, 保存刚才的演奏, 打开录音文件夹):
// the program's rows, asked for afresh each time the menu opens, in the
// main window's window menu and in a popup of the tray icon.
class Win32StudioMenu {
 public:
  // The rows appended to the window's window menu after a separator, in
  // place of those appended before.
  void FillWindowMenu(HWND window, Program& program);
  // The rows as a popup menu at the pointer; the row chosen runs.
  void ShowPopup(HWND owner, Program& program);
  // WM_SYSCOMMAND: runs the row an identifier names; false for the
  // system's own commands and for rows the menu does not offer now.
  bool SystemCommand(Program& program, WPARAM command);

 private:
  bool Run(Program& program, UINT id);
  HWND filled_ = nullptr;
  int appendedFrom_ = -1;  // the window menu's first item that is ours
};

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

class Win32Timers : public TimerPort {
 public:
  explicit Win32Timers(Shell& shell) : shell_(shell) {}
  void SetTimerPeriod(WindowId window, std::string_view timer, int periodMs) override;
  int TimerPeriod(WindowId window, std::string_view timer) const override;
  std::uint32_t NowMs() const override {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }
  // WM_TIMER of a program window: the timer's name, or empty.
  std::string NameOf(WindowId window, UINT_PTR id) const;
  // The timers of a destroyed window stop with it.
  void Forget(WindowId window);

 private:
  struct Timer {
    UINT_PTR id = 0;
    int period = 0;
  };
  Shell& shell_;
  std::map<std::pair<WindowId, std::string>, Timer> timers_;
  UINT_PTR next_ = 1;
};

// midiOut*; or, on a machine without MIDI output devices (Wine), the files
// that ORIWEN_MIDI_SINK names (separated by ';') stand in for devices 0, 1,
// ... under their file names, each writing every short message it gets as a
// line of hex bytes.
class Win32Midi : public MidiPort {
 public:
  Win32Midi();
  ~Win32Midi() override;
  int DeviceCount() override;
  std::string DeviceName(int deviceIndex) override;
  bool Open(int deviceIndex) override;
  void SendShortMessage(std::uint32_t message) override;

 private:
  bool SinksStandIn() const;
  std::vector<std::wstring> sinkPaths_;
  HANDLE sink_ = INVALID_HANDLE_VALUE;
  HMIDIOUT device_ = nullptr;
};

class Win32Process : public ProcessPort {
 public:
  TokenHandle OpenSingleInstanceToken(std::string_view name) override;
  TokenHandle CreateSingleInstanceToken(std::string_view name) override;
  void CloseToken(TokenHandle token) override;
  int OsMajorVersion() override;
  std::string ProgramDirectory() override;
  std::string ProgramFile() override;
  void EndProcess(int exitCode) override;
  void EndMessageLoop() override;
  bool StartProgram(std::string_view file) override;

 private:
  TokenHandle Keep(HANDLE handle);
  std::map<TokenHandle, HANDLE> handles_;
  TokenHandle next_ = 1;
};

class Win32Messages : public MessageBoxPort {
 public:
  explicit Win32Messages(Shell& shell) : shell_(shell) {}
  MessageAnswer ShowMessageBox(WindowId owner, std::string_view text, std::string_view title,
                               MessageButtons buttons, MessageIcon icon) override;

 private:
  Shell& shell_;
};

class Win32Hooks : public HookPort {
 public:
  explicit Win32Hooks(Shell& shell) : shell_(shell) {}
  HookHandle InstallHook(HookKind kind) override;
  void RemoveHook(HookHandle hook) override;
  // The hook procedures' way to the core.
  LRESULT Deliver(HookKind kind, int code, WPARAM wParam, LPARAM lParam);

 private:
  struct Installed {
    HookKind kind;
    HHOOK hook = nullptr;         // none for the main window's filter (a procedure layer)
    WindowId window = kNoWindow;  // the filter's window
  };
  HHOOK HandleOf(HookKind kind) const;
  Shell& shell_;
  std::map<HookHandle, Installed> installed_;
  HookHandle next_ = 1;
};

// Glass through dwmapi.dll, looked up at the time of each call so that the
// program starts where the library is missing.
class Win32Glass : public GlassPort {
 public:
  explicit Win32Glass(Shell& shell) : shell_(shell) {}
  bool CompositionEnabled() override;
  void MakeLayered(WindowId window, bool keepExtendedStyles) override;
  void SetLayeredColourKey(WindowId window, Colour key) override;
  void ExtendFrameIntoClientArea(WindowId window, Margins margins) override;

 private:
  Shell& shell_;
};

// Text drawn with GDI: onto a DIB section holding a copy of the region of
// the picture the text covers, then copied back.
class Win32Glyphs : public GlyphPort {
 public:
  Win32Glyphs() = default;
  Win32Glyphs(const Win32Glyphs&) = delete;
  Win32Glyphs& operator=(const Win32Glyphs&) = delete;
  ~Win32Glyphs() override;
  Size MeasureText(const FontSpec& font, std::string_view text) override;
  void DrawText(PixelSurface& surface, int x, int y, const FontSpec& font, std::string_view text,
                Pixel colour) override;

 private:
  HFONT FontOf(const FontSpec& font);
  std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
};

class Win32Sound : public SoundPort {
 public:
  void Beep() override;
  void PlayWav(std::span<const std::uint8_t> wav) override;
};

// The whole Windows side of one program.
class Shell {
 public:
  Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;
  ~Shell();

  Ports ports();
  // The program the OS events go to; set once, before it starts.
  void Attach(Program& program) { program_ = &program; }
  Program* program() { return program_; }
  // Runs the message loop until the program ends it; the exit code.
  int RunMessageLoop();

  // The one pointer that callbacks without user data (hook procedures,
  // window procedures) need.
  static Shell* Current() { return current_; }

  Win32Windows windows;
  Win32Timers timers;
  Win32Midi midi;
  ProfileFileStore store;
  Win32Process process;
  Win32Messages messages;
  Win32Hooks hooks;
  Win32Glass glass;
  Win32Glyphs glyphs;
  Win32Sound sound;
  NoMidiOutPort midiOut;
  FileTakeStore takes{win32::TakeFolder(), win32::ShowFolder};

 private:
  static Shell* current_;
  Program* program_ = nullptr;
};

// The screen font of the program's controls, and the monospaced one.
HFONT ControlFont();
HFONT MonospaceFont();

// Translations of the hook and procedure messages (win32_core.cpp).
KeyEvent ThreadKeyEvent(WPARAM wParam, LPARAM lParam);
KeyEvent LowLevelKeyEvent(LPARAM lParam);
MainWindowMessage ToMainWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace oriwen::win32
