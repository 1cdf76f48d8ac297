#include "app/main_window_commands.h"

#include "app/main_window_layout.h"
#include "app/program.h"
#include "input/background_key_hook.h"
#include "note_engine/note_engine.h"
#include "settings_window/settings_window.h"

namespace oriwen {
namespace {

void Release(Program& p, std::string_view button) {
  p.ports.windows.SetChecked(p.mainWindow, button, false);
}

void ShowIfOpen(Program& p, WindowId window) {
  if (window != kNoWindow && p.ports.windows.Exists(window)) p.ports.windows.Show(window);
}

}  // namespace

std::string_view AboutText() {
  return "Oriwen电子琴2.4版\r\n"
         "作者：Oriwen电子琴开发组\r\n"
         "我的邮箱是oriwen-team@example.org\r\n"
         "如有什么问题，欢迎提出";
}

void OnBasicSettingsClick(Program& p) {
  Release(p, main_window::选择框_基本设置);
  AllNotesOff(p.midi);
  OpenSettingsWindow(p);
}

void OnHideWindowClick(Program& p) {
  Release(p, main_window::选择框_隐藏窗口);
  WindowPort& w = p.ports.windows;
  if (!w.TrayAvailable()) {
    // Hidden without an icon the user could only come back by the hot
    // key: where the desktop has no notification area, the window goes to
    // the task bar instead.
    w.Minimize(p.mainWindow);
    return;
  }
  w.SetTrayIconShown(p.mainWindow, true);
  w.Hide(p.mainWindow);
}

void OnBackgroundToggleClick(Program& p) {
  OnBackgroundToggleClick(p.keyCapture, p.ports.windows, p.ports.messages, p.mainWindow,
                          main_window::选择框_可后台);
}

void OnAboutClick(Program& p) {
  Release(p, main_window::选择框_关于);
  p.ports.messages.ShowMessageBox(p.mainWindow, AboutText(), kAboutTitle, MessageButtons::Ok,
                                  MessageIcon::None);
}

void OnMainWindowHotKey(Program& p, int id) {
  if (id != kHotKeyId || p.mainWindow == kNoWindow) return;
  WindowPort& w = p.ports.windows;
  // A minimised window (隐藏窗口 where the desktop has no notification
  // area) is brought back at once, as one a press had hidden.
  if (w.Visible(p.mainWindow) && !w.Minimized(p.mainWindow)) {
    w.Hide(p.mainWindow);
  } else {
    w.Show(p.mainWindow);
  }
}

void OnTrayIconLeftUp(Program& p) {
  if (p.mainWindow == kNoWindow) return;
  p.ports.windows.Show(p.mainWindow);
  p.ports.windows.SetTrayIconShown(p.mainWindow, false);
}

void OnMainWindowShown(Program& p) { ShowIfOpen(p, p.settingsWindow.window); }

void OnMainWindowHidden(Program& p) { ShowIfOpen(p, p.wizard.window); }

}  // namespace oriwen
