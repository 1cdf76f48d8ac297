#include "platform/linux/key_capture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/events.h"
#include "platform/linux/evdev_key_codes.h"
#include "platform/linux/evdev_keyboards.h"
#include "platform/linux/global_shortcuts_portal.h"
#include "platform/linux/x11_connection.h"
#include "platform/linux/xkb_key_codes.h"

namespace {
constexpr QEvent::Type kQtKeyPress = QEvent::KeyPress;
constexpr QEvent::Type kQtKeyRelease = QEvent::KeyRelease;
}  // namespace

// Xlib last: its macros (KeyPress, None, Bool...) clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

namespace oriwen::linux_shell {
namespace {

constexpr int kAlt = 18;
constexpr int kF10 = 0x79;
constexpr int kCapsLock = 0x14;
constexpr int kNumLock = 0x90;
constexpr int kSpace = 0x20;

Display* X(_XDisplay* d) { return d; }

// Grabs another client holds already (BadAccess), counted while grabs are
// being made, and whether any error came (the hot key's registration looks);
// no X error ends the program.
int* refusedGrabs = nullptr;
bool g_xError = false;
int IgnoreXError(Display*, XErrorEvent* error) {
  g_xError = true;
  if (refusedGrabs && error->error_code == BadAccess) ++*refusedGrabs;
  return 0;
}

// The eight modifier bits (Shift, Lock, Control, Mod1..Mod5) in every
// combination, grabbed one by one: a single grab with AnyModifier is refused
// as a whole when another client holds one combination (a window manager's
// Alt+Space), and the key would then reach every program.
constexpr unsigned int kModifierCombinations = 256;

// The lock modifiers a hot key must ignore: Caps Lock and Num Lock.
constexpr unsigned int kLockMasks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

KeyEvent ToKeyEvent(int virtualKey, bool up) {
  // The numeric pad's Enter is Enter with the extended flag.
  if (virtualKey == kKeypadEnter) return {13, true, up};
  return {virtualKey, false, up};
}

// Where the keyboards' event devices are (another directory for tests).
std::string InputDirectory() {
  const char* dir = std::getenv("ORIWEN_INPUT_DIR");
  return dir && *dir ? dir : "/dev/input";
}

}  // namespace

KeyCapture::KeyCapture(LinuxHooks& hooks, QtWindows& windows) : hooks_(hooks), windows_(windows) {
  timing_ = std::getenv("ORIWEN_KEY_TIMING") != nullptr;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) display_ = OpenX11Connection();
  if (!display_) {
    // Wayland: keycodes are event codes + 8 under every compositor.
    for (int code = 0; code + kXkbKeycodeOffset < 256; ++code) {
      codes_[static_cast<std::size_t>(code + kXkbKeycodeOffset)] = VirtualKeyForEvdevCode(code);
    }
    keyboards_ = std::make_unique<EvdevKeyboards>(
        InputDirectory(), [this](int code, bool down) { OnKeyboardKey(code, down); });
    keyboardNotifier_ =
        std::make_unique<QSocketNotifier>(keyboards_->WaitDescriptor(), QSocketNotifier::Read);
    QObject::connect(keyboardNotifier_.get(), &QSocketNotifier::activated,
                     [this] { keyboards_->Dispatch(); });
    hooks_.onInstall = [this](HookKind kind) {
      return kind != HookKind::LowLevelKeyboard || StartKeyboards();
    };
    hooks_.onChange = [this](HookKind kind, bool installed) {
      if (kind == HookKind::LowLevelKeyboard && !installed) keyboards_->Close();
    };
    // The hot key through the desktop's portal, which answers later.
    portal_ = std::make_unique<GlobalShortcutsPortal>();
    windows_.onRegisterHotKey = [this](int id, int modifiers, int virtualKey) {
      portal_->Bind(modifiers, virtualKey, [this, id] {
        if (program_) OnHotKey(*program_, id);
      });
      return true;
    };
    return;
  }
  XSetErrorHandler(IgnoreXError);
  // The physical-key table: each keycode's XKB name, through the shared table.
  if (XkbDescPtr desc = XkbGetMap(display_, 0, XkbUseCoreKbd)) {
    if (XkbGetNames(display_, XkbKeyNamesMask, desc) == Success && desc->names &&
        desc->names->keys) {
      for (int code = desc->min_key_code; code <= desc->max_key_code && code < 256; ++code) {
        const char* name = desc->names->keys[code].name;
        codes_[static_cast<std::size_t>(code)] =
            VirtualKeyForXkbName(std::string(name, strnlen(name, XkbKeyNameLength)));
      }
    }
    XkbFreeKeyboard(desc, 0, True);
  }
  int event = 0;
  int error = 0;
  int major = 2;
  int minor = 2;
  // 2.1 and later deliver raw events even while a key is grabbed.
  if (!XQueryExtension(display_, "XInputExtension", &xiOpcode_, &event, &error) ||
      XIQueryVersion(display_, &major, &minor) != Success) {
    xiOpcode_ = 0;
  }
  // A key held during one of our grabs repeats as presses alone, as raw
  // events do, not as release and press.
  XkbSetDetectableAutoRepeat(display_, True, nullptr);
  // Raw key events of background mode and the hot key's key events.
  notifier_ =
      std::make_unique<QSocketNotifier>(ConnectionNumber(X(display_)), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadRawEvents(); });
  windows_.onRegisterHotKey = [this](int id, int modifiers, int virtualKey) {
    return RegisterHotKey(id, modifiers, virtualKey);
  };
  hooks_.onChange = [this](HookKind kind, bool installed) { OnHookChanged(kind, installed); };
  if (timing_) QCoreApplication::instance()->installNativeEventFilter(this);
}

bool KeyCapture::nativeEventFilter(const QByteArray& /*eventType*/, void* message,
                                   qintptr* /*result*/) {
  // The first byte of an xcb event is its type; 2 is a key press.
  if ((*static_cast<const unsigned char*>(message) & 0x7F) == 2) {
    arrived_ = std::chrono::steady_clock::now();
  }
  return false;
}

void KeyCapture::ReportLatency(const char* path, std::chrono::steady_clock::time_point from) const {
  auto us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from);
  std::fprintf(stderr, "oriwen: key-latency %s %.1f us\n", path, us.count());
}

KeyCapture::~KeyCapture() {
  hooks_.onChange = nullptr;
  hooks_.onInstall = nullptr;
  keyboardNotifier_.reset();
  windows_.onRegisterHotKey = nullptr;
  notifier_.reset();
  if (display_) {
    ReleaseGrabs();
    XCloseDisplay(display_);
  }
}

void KeyCapture::Attach(Program& program) {
  program_ = &program;
  QApplication::instance()->installEventFilter(this);
}

int KeyCapture::VirtualKeyOf(int keycode) const {
  return keycode > 0 && keycode < 256 ? codes_[static_cast<std::size_t>(keycode)] : 0;
}

bool KeyCapture::eventFilter(QObject* watched, QEvent* event) {
  if (!program_ || (event->type() != kQtKeyPress && event->type() != kQtKeyRelease)) {
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  // An ignored key event travels up to the parent widgets; it is one keystroke.
  // Qt builds every key event in the same place, and a Wayland compositor
  // that falls behind gives several keys one time stamp: the key and its
  // way tell them apart.
  if (event == lastEvent_ && key->timestamp() == lastTime_ && event->type() == lastType_ &&
      key->nativeScanCode() == lastCode_) {
    return false;
  }
  lastEvent_ = event;
  lastTime_ = key->timestamp();
  lastType_ = event->type();
  lastCode_ = key->nativeScanCode();
  int keycode = static_cast<int>(key->nativeScanCode());
  int specific = VirtualKeyOf(keycode);
  if (specific == 0) return false;
  bool up = event->type() == kQtKeyRelease;
  std::size_t slot = static_cast<std::size_t>(keycode) & 0xFF;
  // X repeats a held key as release and press; a held key repeats only presses.
  if (up && key->isAutoRepeat()) return pressSwallowed_[slot];
  // Without X the wizard's desktop-wide hook hears the keys of the
  // program's own windows; it hears a key before the thread hook does.
  if (!display_ && hooks_.Installed(HookKind::WizardLowLevelKeyboard)) {
    OnKeyboardHook(*program_, HookKind::WizardLowLevelKeyboard, ToKeyEvent(specific, up));
  }
  int generic = ThreadHookVirtualKey(specific);
  KeyEvent k = ToKeyEvent(generic, up);
  if (hooks_.Installed(HookKind::ThreadKeyboard)) {
    bool swallow = OnKeyboardHook(*program_, HookKind::ThreadKeyboard, k) == HookVerdict::Swallow;
    if (!up) pressSwallowed_[slot] = swallow;
    if (timing_ && swallow && !up) ReportLatency("foreground", arrived_);
    if (swallow) return true;
  }
  QWidget* mainWidget = windows_.Widget(windows_.MainWindow());
  if (mainWidget && watched == mainWidget && hooks_.Installed(HookKind::MainWindowFilter)) {
    bool sys = (key->modifiers() & Qt::AltModifier) || generic == kAlt || generic == kF10;
    using Kind = MainWindowMessageKind;
    Kind kind =
        up ? (sys ? Kind::SysKeyUp : Kind::KeyUp) : (sys ? Kind::SysKeyDown : Kind::KeyDown);
    OnMainWindowMessage(*program_, {kind, k.virtualKey});  // never consumes a key
  }
  return false;
}

bool KeyCapture::StartKeyboards() {
  backgroundFailure_ = keyboards_->Open();
  if (backgroundFailure_.empty()) return true;
  std::fprintf(stderr, "oriwen: %s\n", backgroundFailure_.c_str());
  return false;
}

void KeyCapture::OnKeyboardKey(int eventCode, bool down) {
  if (!program_ || !hooks_.Installed(HookKind::LowLevelKeyboard)) return;
  int specific = VirtualKeyForEvdevCode(eventCode);
  OnKeyboardHook(*program_, HookKind::LowLevelKeyboard, ToKeyEvent(specific, !down));
}

void KeyCapture::OnHookChanged(HookKind kind, bool installed) {
  if (!display_ || xiOpcode_ == 0) return;
  // Both desktop-wide hooks (background mode's and the wizard's) listen to
  // the raw key events; only background mode keeps keys from others.
  bool listening = hooks_.Installed(HookKind::LowLevelKeyboard) ||
                   hooks_.Installed(HookKind::WizardLowLevelKeyboard);
  if (kind == HookKind::LowLevelKeyboard || kind == HookKind::WizardLowLevelKeyboard) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    if (listening) {
      XISetMask(bits, XI_RawKeyPress);
      XISetMask(bits, XI_RawKeyRelease);
    }
    XISelectEvents(display_, DefaultRootWindow(X(display_)), &mask, 1);
  }
  if (kind != HookKind::LowLevelKeyboard) {
    // What the program keeps may depend on any of its hooks: ask again.
    if (hooks_.Installed(HookKind::LowLevelKeyboard)) UpdateGrabs();
    XFlush(display_);
    return;
  }
  if (installed) {
    UpdateGrabs();
  } else {
    ReleaseGrabs();
  }
  XFlush(display_);
}

void KeyCapture::ReadRawEvents() {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    auto arrived =
        timing_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    if (event.type == KeyPress || event.type == KeyRelease) {
      // The hot key's press arrives through its grab.
      int keycode = static_cast<int>(event.xkey.keycode);
      bool up = event.type == KeyRelease;
      if (!up && hotKeyCodes_.count(keycode) != 0 &&
          (event.xkey.state & ~static_cast<unsigned int>(LockMask | Mod2Mask)) == hotKeyMask_) {
        if (program_) OnHotKey(*program_, hotKeyId_);
        continue;
      }
      // While a key of our grabs is held the keyboard is ours: the X server
      // sends every key as an ordinary key event to us alone, and mostly
      // no raw event, the grabbed key's own release included.
      if (FirstHeard(keycode, up, event.xkey.time)) OnBackgroundKey(keycode, up, arrived);
      continue;
    }
    if (event.type != GenericEvent || event.xcookie.extension != xiOpcode_) continue;
    if (!XGetEventData(display_, &event.xcookie)) continue;
    int type = event.xcookie.evtype;
    const auto* raw = static_cast<XIRawEvent*>(event.xcookie.data);
    int keycode = raw->detail;
    Time time = raw->time;
    XFreeEventData(display_, &event.xcookie);
    if (type != XI_RawKeyPress && type != XI_RawKeyRelease) continue;
    bool up = type == XI_RawKeyRelease;
    if (FirstHeard(keycode, up, time)) OnBackgroundKey(keycode, up, arrived);
  }
}

bool KeyCapture::FirstHeard(int keycode, bool up, unsigned long time) {
  // The press that starts one of our grabs comes both as a raw and as an
  // ordinary key event, with the same server time; a lock key's release
  // may come both ways at different times. A release counts only for a key
  // that is down, a press once per server time (a held key repeats with
  // new times).
  std::size_t slot = static_cast<std::size_t>(keycode) & 0xFF;
  if (up) return std::exchange(heardDown_[slot], false);
  if (heardDown_[slot] && heardPressTime_[slot] == time) return false;
  heardDown_[slot] = true;
  heardPressTime_[slot] = time;
  return true;
}

void KeyCapture::OnBackgroundKey(int keycode, bool up,
                                 std::chrono::steady_clock::time_point arrived) {
  int specific = VirtualKeyOf(keycode);
  if (specific == 0 || !program_) return;
  // The hook installed last hears the key first.
  if (hooks_.Installed(HookKind::WizardLowLevelKeyboard)) {
    OnKeyboardHook(*program_, HookKind::WizardLowLevelKeyboard, ToKeyEvent(specific, up));
  }
  if (!hooks_.Installed(HookKind::LowLevelKeyboard)) return;
  OnKeyboardHook(*program_, HookKind::LowLevelKeyboard, ToKeyEvent(specific, up));
  if (timing_ && !up) ReportLatency("background", arrived);
  // A grabbed lock key still turns its lock over in the server: turn it back
  // once the key is up, so that the lock and its light stay as they were.
  bool lockKey = specific == kCapsLock || specific == kNumLock;
  if (up && lockKey && grabbed_.count(specific) != 0) {
    unsigned int mods =
        specific == kCapsLock ? LockMask : XkbKeysymToModifiers(display_, XK_Num_Lock);
    XkbStateRec state{};
    if (mods != 0 && XkbGetState(display_, XkbUseCoreKbd, &state) == Success) {
      XkbLockModifiers(display_, XkbUseCoreKbd, mods, (state.locked_mods ^ mods) & mods);
    }
  }
  // What to keep may change with any keystroke: the core is asked each time.
  if (hooks_.Installed(HookKind::LowLevelKeyboard)) UpdateGrabs();
  XFlush(display_);
}

bool KeyCapture::RegisterHotKey(int id, int modifiers, int virtualKey) {
  if (!display_) return false;
  unsigned int mask = 0;
  if (modifiers & 1) mask |= Mod1Mask;     // Alt
  if (modifiers & 2) mask |= ControlMask;  // Ctrl
  if (modifiers & 4) mask |= ShiftMask;    // Shift
  if (modifiers & 8) mask |= Mod4Mask;     // the Windows (Super) key
  std::set<int> codes;
  for (int code = 8; code < 256; ++code) {
    if (codes_[static_cast<std::size_t>(code)] == virtualKey) codes.insert(code);
  }
  if (codes.empty()) return false;
  Window root = DefaultRootWindow(X(display_));
  g_xError = false;
  for (int code : codes) {
    for (unsigned int locks : kLockMasks) {
      XGrabKey(display_, code, mask | locks, root, False, GrabModeAsync, GrabModeAsync);
    }
  }
  XSync(display_, False);
  if (g_xError) {
    // Another program holds the combination.
    for (int code : codes) {
      for (unsigned int locks : kLockMasks) XUngrabKey(display_, code, mask | locks, root);
    }
    XFlush(display_);
    return false;
  }
  hotKeyId_ = id;
  hotKeyCodes_ = std::move(codes);
  hotKeyMask_ = mask;
  return true;
}

bool KeyCapture::Grab(int virtualKey, bool on) {
  int refused = 0;
  if (on) refusedGrabs = &refused;
  for (int code = 8; code < 256; ++code) {
    if (codes_[static_cast<std::size_t>(code)] != virtualKey) continue;
    Window root = DefaultRootWindow(X(display_));
    if (on) {
      for (unsigned int modifiers = 0; modifiers < kModifierCombinations; ++modifiers) {
        XGrabKey(display_, code, modifiers, root, False, GrabModeAsync, GrabModeAsync);
      }
    } else {
      XUngrabKey(display_, code, AnyModifier, root);  // every combination held
    }
  }
  if (on) {
    XSync(display_, False);  // the refusals arrive by now
    refusedGrabs = nullptr;
  }
  return refused == 0;
}

void KeyCapture::UpdateGrabs() {
  if (!program_) return;
  std::vector<int> kept = KeysKeptFromOtherPrograms(*program_);
  std::set<int> wanted(kept.begin(), kept.end());
  for (int vk : grabbed_) {
    if (wanted.count(vk) == 0) Grab(vk, false);
  }
  std::vector<int> notKept;
  for (int vk : wanted) {
    if (grabbed_.count(vk) == 0 && !Grab(vk, true)) notKept.push_back(vk);
  }
  grabbed_ = std::move(wanted);
  // The user hears of it once the keystroke or click being handled is done:
  // of the space bar, and of the lock keys in one word.
  bool lockKeyTold = false;
  for (int vk : notKept) {
    if (vk != kSpace && std::exchange(lockKeyTold, true)) continue;
    QMetaObject::invokeMethod(
        this,
        [this, vk] {
          if (program_) OnKeyNotKept(*program_, vk);
        },
        Qt::QueuedConnection);
  }
}

void KeyCapture::ReleaseGrabs() {
  for (int vk : grabbed_) Grab(vk, false);
  grabbed_.clear();
  XFlush(display_);
}

}  // namespace oriwen::linux_shell
