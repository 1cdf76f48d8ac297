#pragma once
#include "platform/win32/win32_api.h"

namespace oriwen {
struct Program;
}

namespace oriwen::win32 {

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

}  // namespace oriwen::win32
