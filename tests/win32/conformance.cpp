// The shells' conformance suite on the Windows shell, under Wine in CI: the
// events come from the window system itself (a button clicked, a combo box's
// choice, a scroll bar moved, mouse buttons on a canvas, the close message),
// through the shell's window procedures to the core's handlers.
#include "tests/conformance/conformance.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"

namespace oriwen::win32 {
namespace {

class Win32Harness : public conformance::ShellHarness {
 public:
  Ports ports() override { return shell_.ports(); }
  void Attach(Program& program) override { shell_.Attach(program); }

  void Click(WindowId window, std::string_view control) override {
    HWND hwnd = shell_.windows.ControlHandle(window, control);
    if (!hwnd) return;
    WindowId owner = kNoWindow;
    const ControlRecord* record = nullptr;
    shell_.windows.FindControl(hwnd, owner, record);
    if (record && record->laidOut.kind == ControlKind::Label) {
      // A label has no click message of its own: the button pressed on it.
      SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
      SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    } else {
      SendMessageA(hwnd, BM_CLICK, 0, 0);
    }
  }

  void ChooseItem(WindowId window, std::string_view control, int index) override {
    HWND hwnd = shell_.windows.ControlHandle(window, control);
    if (!hwnd) return;
    // What the drop-down list does when the user picks an item.
    SendMessageA(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(hwnd), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(hwnd));
  }

  void MoveScrollBar(WindowId window, std::string_view control, int position) override {
    HWND hwnd = shell_.windows.ControlHandle(window, control);
    if (!hwnd) return;
    // What the scroll bar sends when the user lets go of its thumb.
    SendMessageA(GetParent(hwnd), WM_HSCROLL,
                 MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position)),
                 reinterpret_cast<LPARAM>(hwnd));
  }

  void Mouse(WindowId window, std::string_view control, ControlEventKind button,
             Point at) override {
    HWND hwnd = shell_.windows.ControlHandle(window, control);
    if (!hwnd) return;
    UINT message = 0;
    WPARAM keys = 0;
    switch (button) {
      case ControlEventKind::LeftDown: message = WM_LBUTTONDOWN, keys = MK_LBUTTON; break;
      case ControlEventKind::LeftUp: message = WM_LBUTTONUP; break;
      case ControlEventKind::RightDown: message = WM_RBUTTONDOWN, keys = MK_RBUTTON; break;
      case ControlEventKind::RightUp: message = WM_RBUTTONUP; break;
      default: return;
    }
    PostMessageA(hwnd, message, keys, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
    Pump(0);
  }

  void RequestClose(WindowId window) override {
    if (HWND hwnd = shell_.windows.Handle(window)) SendMessageA(hwnd, WM_CLOSE, 0, 0);
  }

  void Pump(int ms) override {
    DWORD start = GetTickCount();
    for (;;) {
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
      DWORD elapsed = GetTickCount() - start;
      if (elapsed >= static_cast<DWORD>(ms)) return;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(ms) - elapsed, QS_ALLINPUT);
    }
  }

 private:
  Shell shell_;
};

// Text through GDI lands inside its measured box, in the colour asked for
// (a red drawn blue would be a pixel format mixed up on the way).
std::vector<std::string> CheckGlyphs(GlyphPort& glyphs) {
  std::vector<std::string> failures;
  const FontSpec font{"宋体", 16};
  Size extent = glyphs.MeasureText(font, "琴A");
  if (extent.width <= 0 || extent.height <= 0) failures.push_back("glyphs: text measures empty");
  const Pixel white = PixelRgb(255, 255, 255);
  const Pixel red = PixelRgb(255, 0, 0);
  PixelSurface surface(80, 40, white);
  glyphs.DrawText(surface, 5, 5, font, "琴A", red);
  int inRed = 0;
  int outside = 0;
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      Pixel p = surface.At(x, y);
      if (p == red) ++inRed;
      bool inBox = x >= 5 && y >= 5 && x < 5 + extent.width && y < 5 + extent.height;
      if (p != white && !inBox) ++outside;
    }
  }
  if (inRed == 0) failures.push_back("glyphs: no pixel in the text's colour");
  if (outside != 0) failures.push_back("glyphs: pixels changed outside the measured box");
  return failures;
}

}  // namespace
}  // namespace oriwen::win32

int main() {
  oriwen::win32::Win32Harness harness;
  // Each case passes when every check in it does.
  std::vector<std::vector<std::string>> cases = {
      oriwen::conformance::RunConformance(harness),
      oriwen::win32::CheckGlyphs(harness.ports().glyphs),
  };
  int passed = 0;
  int failed = 0;
  for (const auto& failures : cases) {
    for (const std::string& failure : failures) std::printf("FAIL: %s\n", failure.c_str());
    ++(failures.empty() ? passed : failed);
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  std::fflush(stdout);
  return failed == 0 ? 0 : 1;
}
