// Every text of every window, measured under Wine in the font each control
// really has (its WM_GETFONT): none may be wider or taller than the room
// its control gives it. Prints one line per control that cuts its text and
// "N passed, N failed".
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

// What the control shows: its text, or every item of a list.
std::vector<std::wstring> ShownTexts(HWND hwnd) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  if (lstrcmpiW(name, L"COMBOBOX") != 0) return {TextOf(hwnd)};
  std::vector<std::wstring> items;
  auto count = static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    auto index = static_cast<WPARAM>(i);
    auto length = static_cast<int>(SendMessageW(hwnd, CB_GETLBTEXTLEN, index, 0));
    std::wstring item(static_cast<std::size_t>(std::max(0, length)) + 1, L'\0');
    auto got = static_cast<int>(
        SendMessageW(hwnd, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data())));
    item.resize(static_cast<std::size_t>(std::max(0, got)));
    items.push_back(item);
  }
  return items;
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
          auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
          if (!font) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
          const std::vector<std::wstring> texts = ShownTexts(hwnd);
          const bool hasText = !texts.empty() && !texts.front().empty();
          if (hasText && font != ControlFont() && font != MonospaceFont()) {
            // Told, not failed: a control whose text needed a narrower face.
            std::printf("narrowed: %s: %s in %s\n", std::string(look).c_str(),
                        std::string(control.name).c_str(), FaceOf(font).c_str());
          }
          for (const std::wstring& text : texts) {
            if (text.empty()) continue;
            ++measured;
            const TextFit fit = MeasureControlText(hwnd, font, text);
            if (fit.fits) continue;
            cut.push_back(std::string(look) + ": " + std::string(control.name) + " \"" +
                          WideToUtf8(text) + "\" takes " + std::to_string(fit.extent.width) + "x" +
                          std::to_string(fit.extent.height) + " in " + FaceOf(font) +
                          ", its room is " + std::to_string(fit.room.Width()) + "x" +
                          std::to_string(fit.room.Height()));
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
