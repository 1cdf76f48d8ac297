// Every text of every window, measured under Wine in the font each control
// really has (its WM_GETFONT): none may be wider or taller than the room
// its control gives it. A drop-down list shows each of its items whole in
// the closed box when it is chosen, and all of them in the open list.
// Prints one line per control that cuts its text and "N passed, N failed".
#include <cstdio>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/window_table.h"
#include "platform/win32/win32_platform.h"
#include "tests/text_fit/window_tour.h"

namespace oriwen::win32 {
namespace {

void Pump(int ms) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= static_cast<DWORD>(ms)) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(ms) - elapsed, QS_ALLINPUT);
  }
}

std::wstring TextOf(HWND hwnd) {
  int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
  int got = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(0, got)));
  return text;
}

bool IsComboBox(HWND hwnd) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  return lstrcmpiW(name, L"COMBOBOX") == 0;
}

// What the closed control shows: its text, or a list's current item.
std::wstring ShownText(HWND hwnd) {
  if (!IsComboBox(hwnd)) return TextOf(hwnd);
  const auto selected = static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
  return selected < 0 ? std::wstring() : ComboBoxItem(hwnd, selected);
}

// What the drop-down list does when the user picks an item: the shell then
// fits the closed box's face to it.
void Choose(HWND combo, int index) {
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(GetParent(combo), WM_COMMAND,
               MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(combo)), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
}

// What the open list gets wrong: the list dropped down as a click on its
// arrow drops it, too low to show an item, or an item wider than the list's
// inside less the margin an item keeps from its sides (measured in the
// list's own font).
std::vector<std::string> OpenListFaults(HWND combo, int& measured) {
  std::vector<std::string> faults;
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  RECT inside{};
  if (GetComboBoxInfo(combo, &info) && info.hwndList) GetClientRect(info.hwndList, &inside);
  constexpr int kItemMargin = 2;
  const int room = inside.right - inside.left - 2 * kItemMargin;
  const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  const auto itemHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  if (count > 0 && inside.bottom - inside.top < itemHeight) {
    faults.push_back("the open list is " + std::to_string(inside.bottom - inside.top) +
                     " px high, too low for one item of " + std::to_string(itemHeight));
  }
  HWND list = info.hwndList ? info.hwndList : combo;
  auto font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  for (int i = 0; i < count; ++i) {
    const std::wstring item = ComboBoxItem(combo, i);
    if (item.empty()) continue;
    ++measured;
    SIZE size{};
    GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &size);
    if (size.cx <= room) continue;
    faults.push_back("the open list cuts \"" + WideToUtf8(item) + "\": it takes " +
                     std::to_string(size.cx) + " px, the list gives " + std::to_string(room));
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  return faults;
}

std::string FaceOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return WideToUtf8(face) + " " + std::to_string(metrics.tmHeight) + " px, average width " +
         std::to_string(metrics.tmAveCharWidth);
}

}  // namespace
}  // namespace oriwen::win32

int main() {
  using namespace oriwen;
  using namespace oriwen::win32;
  Shell shell;
  Program program(shell.ports());
  shell.Attach(program);
  int measured = 0;
  std::vector<std::string> cut;
  const bool started =
      window_tour::TourWindows(program, Pump, [&](WindowId window, std::string_view look) {
        const WindowTable* table = TableOf(program, window);
        if (!table) {
          cut.push_back(std::string(look) + ": no such window");
          return;
        }
        for (const ControlSpec& control : table->layout.controls) {
          HWND hwnd = shell.windows.ControlHandle(window, control.name);
          if (!hwnd || !(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE)) continue;
          // The closed control's text in the face it has.
          auto measureShown = [&](bool tellNarrowed) {
            auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
            if (!font) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
            const std::wstring text = ShownText(hwnd);
            if (text.empty()) return;
            if (tellNarrowed && font != ControlFont() && font != MonospaceFont()) {
              // Told, not failed: a control whose text needed a narrower face.
              std::printf("narrowed: %s: %s in %s\n", std::string(look).c_str(),
                          std::string(control.name).c_str(), FaceOf(font).c_str());
            }
            ++measured;
            if (font != ControlFont() && font != MonospaceFont() &&
                MeasureControlText(hwnd, ControlFont(), text).fits) {
              // Narrowed for a text it does not show (a list's longest item).
              cut.push_back(std::string(look) + ": " + std::string(control.name) + " shows \"" +
                            WideToUtf8(text) + "\" in " + FaceOf(font) +
                            " though it fits the control font");
            }
            const TextFit fit = MeasureControlText(hwnd, font, text);
            if (fit.fits) return;
            cut.push_back(std::string(look) + ": " + std::string(control.name) + " \"" +
                          WideToUtf8(text) + "\" takes " + std::to_string(fit.extent.width) + "x" +
                          std::to_string(fit.extent.height) + " in " + FaceOf(font) +
                          ", its room is " + std::to_string(fit.room.Width()) + "x" +
                          std::to_string(fit.room.Height()));
          };
          measureShown(true);
          if (!IsComboBox(hwnd)) continue;
          // Every item of a list, chosen in turn, shows whole in the closed
          // box; then the list's own choice again.
          const auto chosen = static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
          const auto count = static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
          for (int i = 0; i < count; ++i) {
            Choose(hwnd, i);
            measureShown(false);
          }
          if (chosen >= 0) Choose(hwnd, chosen);
          for (const std::string& fault : OpenListFaults(hwnd, measured)) {
            cut.push_back(std::string(look) + ": " + std::string(control.name) + ": " + fault);
          }
        }
      });
  if (!started) cut.push_back("the program did not start");
  if (measured < 40) cut.push_back("only " + std::to_string(measured) + " texts were found");
  for (const std::string& line : cut) std::printf("FAIL: %s\n", line.c_str());
  std::printf("%d texts measured\n", measured);
  std::printf("%d passed, %d failed\n", cut.empty() ? 1 : 0, cut.empty() ? 0 : 1);
  std::fflush(stdout);
  // The program is left as it is: its settings are not saved.
  ExitProcess(cut.empty() ? 0 : 1);
}
