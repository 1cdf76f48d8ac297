// The studio menu on Windows: the program's rows (app/studio_commands.h) in
// the main window's window menu and in a popup menu of the tray icon; the
// row chosen goes back to the program.
#include "platform/win32/win32_studio_menu.h"

#include <string>
#include <vector>

#include "app/events.h"
#include "platform/win32/win32_text.h"

namespace oriwen::win32 {

namespace {

// An item's identifier carries its row's command and argument: bits 12..15
// the command + 1, bits 4..11 the argument + 1. Window-menu identifiers
// stay below 0xF000 (the system's commands) with the low four bits clear,
// which the system keeps for itself.
UINT ItemId(const StudioMenuRow& row) {
  return (static_cast<UINT>(row.command) + 1) << 12 |
         (static_cast<UINT>(row.argument + 1) & 0xFFu) << 4;
}

// The rows as menu items. "&" marks an access key in a menu: a device
// named "A&B" shows its "&".
void AppendRows(HMENU menu, const std::vector<StudioMenuRow>& rows) {
  for (const StudioMenuRow& row : rows) {
    if (row.text.empty()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::wstring text;
    for (wchar_t c : Utf8ToWide(row.text)) {
      text += c;
      if (c == L'&') text += L'&';
    }
    UINT flags = MF_STRING;
    if (!row.isCommand) flags |= MF_GRAYED;
    if (row.checked) flags |= MF_CHECKED;
    AppendMenuW(menu, flags, row.isCommand ? ItemId(row) : 0, text.c_str());
  }
}

}  // namespace

void Win32StudioMenu::FillWindowMenu(HWND window, Program& program) {
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!menu) return;
  if (window != filled_) {
    filled_ = window;
    appendedFrom_ = GetMenuItemCount(menu);
  }
  // The rows appended before go; the system's own items stay.
  while (appendedFrom_ >= 0 && GetMenuItemCount(menu) > appendedFrom_) {
    DeleteMenu(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), MF_BYPOSITION);
  }
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendRows(menu, StudioMenuNow(program));
}

void Win32StudioMenu::ShowPopup(HWND owner, Program& program) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendRows(menu, StudioMenuNow(program));
  POINT at{};
  GetCursorPos(&at);
  // The menu closes when the player clicks elsewhere only if its owner is
  // in front; the posted message lets it close at once after a choice.
  SetForegroundWindow(owner);
  auto chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  DestroyMenu(menu);
  if (chosen != 0) Run(program, chosen);
}

bool Win32StudioMenu::SystemCommand(Program& program, WPARAM command) {
  auto id = static_cast<UINT>(command);
  if (id == 0 || id >= 0xF000 || (id & 0xFu) != 0) return false;
  return Run(program, id);
}

bool Win32StudioMenu::Run(Program& program, UINT id) {
  // Only a row the menu offers now: a stale or forged identifier does nothing.
  for (const StudioMenuRow& row : StudioMenuNow(program)) {
    if (row.isCommand && !row.text.empty() && ItemId(row) == id) {
      OnStudioCommand(program, row.command, row.argument);
      return true;
    }
  }
  return false;
}

}  // namespace oriwen::win32
