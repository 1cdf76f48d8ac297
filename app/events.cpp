#include "app/events.h"

#include "app/main_window_commands.h"
#include "app/program.h"
#include "app/shutdown.h"
#include "app/snapping.h"
#include "app/window_table.h"
#include "input/background_key_hook.h"
#include "input/foreground_key_hook.h"
#include "input/unheard_keys.h"
#include "keyboard_view/keyboard_toggle.h"
#include "keyboard_view/mouse_play.h"
#include "keyboard_view/window_width.h"
#include "wizard/key_recording.h"
#include "wizard/layout_wizard.h"

namespace oriwen {
namespace {

// The layout wizard is the window in front: it records keys by its own means.
bool WizardInFront(const Program& p) {
  if (p.wizard.window == kNoWindow || !p.ports.windows.Exists(p.wizard.window)) return false;
  return p.ports.windows.ForegroundWindow() == p.wizard.window;
}

// A label that reports its clicks, as laid out.
bool ClickableLabel(const WindowLayout& layout, std::string_view control) {
  for (const ControlSpec& c : layout.controls) {
    if (c.name == control) return c.kind == ControlKind::Label && (c.flags & kControlClickable);
  }
  return false;
}

bool RunRow(Program& p, const WindowTable& table, WindowId window, std::string_view control,
            const ControlEvent& event) {
  for (const ControlRow& row : table.controls) {
    if (row.event == event.kind && row.control == control) {
      row.run(p, window, event);
      return true;
    }
  }
  return false;
}

}  // namespace

void OnControlEvent(Program& p, WindowId window, std::string_view control,
                    const ControlEvent& event) {
  const WindowTable* table = TableOf(p, window);
  if (!table) return;
  // A clickable label is clicked by the left button's press, as a
  // notifying static control is on Windows: the one rule for every shell.
  // Read before the press's own row runs, which may close the window.
  bool pressClicks =
      event.kind == ControlEventKind::LeftDown && ClickableLabel(table->layout, control);
  RunRow(p, *table, window, control, event);
  if (pressClicks && TableOf(p, window) == table) {
    RunRow(p, *table, window, control, {ControlEventKind::Clicked, {}, 0});
  }
}

void OnTimerTick(Program& p, WindowId window, std::string_view timer) {
  const WindowTable* table = TableOf(p, window);
  if (!table) return;
  for (const TimerRow& row : table->timers) {
    if (row.timer == timer) {
      row.tick(p, window);
      return;
    }
  }
}

void OnWindowEvent(Program& p, WindowId window, WindowEventKind kind) {
  const WindowTable* table = TableOf(p, window);
  if (!table) return;
  const WindowHandlers& h = table->window;
  switch (kind) {
    case WindowEventKind::CloseRequested:
      if (h.closeRequested) {
        h.closeRequested(p, window);
      } else {
        CloseWindow(p, window);
      }
      return;
    case WindowEventKind::Shown:
      if (h.shown) h.shown(p, window);
      return;
    case WindowEventKind::Hidden:
      if (h.hidden) h.hidden(p, window);
      return;
    case WindowEventKind::SizeChanged:
      if (h.sizeChanged) h.sizeChanged(p, window);
      return;
    case WindowEventKind::Destroyed:
      if (h.destroyed) h.destroyed(p, window);
      std::erase_if(p.openWindows.windows,
                    [window](const auto& entry) { return entry.first == window; });
      return;
    case WindowEventKind::BackgroundLeftDown:
      if (h.backgroundLeftDown) h.backgroundLeftDown(p, window);
      return;
  }
}

HookVerdict OnKeyboardHook(Program& p, HookKind hook, const KeyEvent& event) {
  switch (hook) {
    case HookKind::ThreadKeyboard:
      // The wizard's row boxes hear the keys bound for them this way.
      RowBoxKeyProcedure(p, event);
      return ForegroundKeyHook(p.keyCapture, event, WizardInFront(p));
    case HookKind::LowLevelKeyboard: return BackgroundKeyHook(p.keyCapture, event);
    case HookKind::WizardLowLevelKeyboard: return WizardHookProcedure(p, event);
    case HookKind::ThreadMouse:
    case HookKind::MainWindowFilter: break;
  }
  return HookVerdict::Pass;
}

HookVerdict OnMouseHook(Program& p, const MouseHookEvent& event) {
  if (event.window != kNoWindow && event.window == p.wizard.window)
    return WizardMouseHook(p, event);
  return MouseHookProc(p.keyboardView, event);
}

FilterVerdict OnMainWindowMessage(Program& p, const MainWindowMessage& message) {
  // The chain from the outside in: the key-capture filter, the hot key
  // (its own message, through OnHotKey), then snapping.
  if (p.keys.mainWindowFilter != kNoHook) {
    // Whether the keyboard is steady matters to a border press only.
    bool steady = message.kind == MainWindowMessageKind::NonClientButtonDown &&
                  KeyboardSteady(p.keyboardView);
    FilterVerdict verdict =
        MainWindowFilter(p.keyCapture, p.ports.windows, p.mainWindow, steady, message);
    if (verdict.consumed) return verdict;
  }
  FilterVerdict verdict = p.snapping.installed ? SnapWindowProc(p, message) : FilterVerdict{};
  if (message.kind == MainWindowMessageKind::Sizing && !verdict.consumed) {
    // Whatever the drag and the snapping propose, the window keeps a width
    // it may have: no narrower than closed, no wider than the work area.
    Rect proposed = verdict.rect.value_or(message.rect);
    Rect kept = KeepSizingWidth(p.ports.windows, p.mainWindow, proposed, message.wParam);
    if (kept != proposed) verdict.rect = kept;
  }
  return verdict;
}

void OnHotKey(Program& p, int id) { OnMainWindowHotKey(p, id); }

void OnTrayIcon(Program& p, WindowId window, TrayIconEvent event) {
  if (event == TrayIconEvent::LeftButtonUp && window == p.mainWindow) OnTrayIconLeftUp(p);
}

void OnForegroundChanged(Program& p, bool programInFront) {
  ProgramForegroundChanged(p.keyCapture, programInFront);
}

void OnKeyNotKept(Program& p, int virtualKey) {
  // Told only while background mode still wants the key kept.
  if (p.keys.backgroundKeyHook == kNoHook || p.mainWindow == kNoWindow) return;
  // Once a run, in the tray icon's balloon while the window is hidden there,
  // else beside the main window rather than over it: the answer
  // is the same at every switch of background mode, and a box over the
  // window would take the next click meant for the toggle.
  if (!FirstTimeNotKept(p.keyCapture, virtualKey)) return;
  const char* text = KeyNotKeptText(virtualKey);
  if (p.ports.windows.ShowTrayNotice(p.mainWindow, "出错", text, /*warning=*/true)) return;
  p.ports.messages.ShowNotice(p.mainWindow, text, "出错");
}

void OnWindowSystemLost(Program& p) { SaveWithoutWindows(p); }

std::vector<StudioMenuRow> StudioMenuNow(Program& p) { return StudioMenu(p); }

void OnStudioCommand(Program& p, StudioCommand command, int argument) {
  if (p.mainWindow == kNoWindow) return;
  RunStudioCommand(p, command, argument);
}

void OnRecordWholeRun(Program& p, std::string_view file) { RecordWholeRun(p, file); }

}  // namespace oriwen

namespace oriwen {

std::vector<int> KeysKeptFromOtherPrograms(const Program& p) {
  return KeysKeptFromOtherPrograms(p.options);
}

}  // namespace oriwen
