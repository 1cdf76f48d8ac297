#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <array>
#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "platform/linux/qt_platform.h"

class QSocketNotifier;
struct _XDisplay;

namespace oriwen {
struct Program;
}

namespace oriwen::linux_shell {

class EvdevKeyboards;
class GlobalShortcutsPortal;

// Keyboard capture. The foreground path is an application-wide event
// filter, the same on X11 and Wayland (a key event's native scan code is
// its XKB keycode on both): it sees every key event bound for a window of
// the program before its widgets, hands it to the thread keyboard hook
// procedure and, for the main window, to the main window's procedure chain.
// Background mode takes the route the session offers. On X11 it listens to
// XInput2 raw key events on the root window over a connection of its own,
// and grabs the keys the program says it keeps from other programs; the
// wizard's desktop-wide hook hears the raw events too. Elsewhere (Wayland
// gives no program another's keys) it reads the keyboards' event devices,
// which keep no key from anyone, and the wizard hears the keys of its own
// window.
class KeyCapture : public QObject, public QAbstractNativeEventFilter {
 public:
  KeyCapture(LinuxHooks& hooks, QtWindows& windows);
  ~KeyCapture() override;
  KeyCapture(const KeyCapture&) = delete;
  KeyCapture& operator=(const KeyCapture&) = delete;

  void Attach(Program& program);
  // The virtual-key code of an X keycode (left/right modifier codes), 0 if unknown.
  int VirtualKeyOf(int keycode) const;
  // Why background mode could not start the last time it was asked, for
  // the user; empty when it started.
  const std::string& BackgroundFailure() const { return backgroundFailure_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // With ORIWEN_KEY_TIMING set: notes when a key event arrives from the X server.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  // The global hot key: a grab of the key with exactly these modifiers
  // (Windows MOD_ bits) on the root window, whatever the lock keys.
  bool RegisterHotKey(int id, int modifiers, int virtualKey);
  void OnHookChanged(HookKind kind, bool installed);
  // Without X: background mode from the keyboards' event devices.
  bool StartKeyboards();
  void OnKeyboardKey(int eventCode, bool down);
  void ReadRawEvents();
  // A key of the desktop for background mode and the wizard, by X keycode.
  void OnBackgroundKey(int keycode, bool up, std::chrono::steady_clock::time_point arrived);
  void UpdateGrabs();
  void ReleaseGrabs();
  // Grabs or releases a key in every modifier combination; false when
  // another client holds some combination already.
  bool Grab(int virtualKey, bool on);

  LinuxHooks& hooks_;
  QtWindows& windows_;
  Program* program_ = nullptr;
  _XDisplay* display_ = nullptr;
  int xiOpcode_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::array<int, 256> codes_{};  // X keycode -> virtual-key code
  std::set<int> grabbed_;         // virtual-key codes of the keys grabbed now
  int hotKeyId_ = 0;
  std::set<int> hotKeyCodes_;               // X keycodes of the hot key
  unsigned int hotKeyMask_ = 0;             // its X modifier mask
  std::array<bool, 256> pressSwallowed_{};  // by keycode, for auto-repeat releases
  // Background keys heard, by X keycode: whether down and the server time
  // of the press, so that a keystroke heard both as a raw and as an
  // ordinary key event counts once.
  bool FirstHeard(int keycode, bool up, unsigned long time);
  std::array<bool, 256> heardDown_{};
  std::array<unsigned long, 256> heardPressTime_{};
  const void* lastEvent_ = nullptr;
  unsigned long lastTime_ = 0;
  int lastType_ = 0;
  unsigned int lastCode_ = 0;
  // Diagnostic: the time from a key event's arrival to the return of the
  // hook that played it (the synthesizer's note-on has happened), printed.
  bool timing_ = false;
  std::chrono::steady_clock::time_point arrived_{};
  void ReportLatency(const char* path, std::chrono::steady_clock::time_point from) const;

  std::unique_ptr<EvdevKeyboards> keyboards_;
  std::unique_ptr<GlobalShortcutsPortal> portal_;  // the hot key without X
  std::unique_ptr<QSocketNotifier> keyboardNotifier_;
  std::string backgroundFailure_;
};

}  // namespace oriwen::linux_shell
