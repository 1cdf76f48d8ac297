// Glass through dwmapi.dll, looked up at the time of each call.
#include "platform/win32/win32_glass.h"

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_shell.h"

namespace oriwen::win32 {

namespace {

// Functions looked up at run time come back as FARPROC; void(*)() converts
// to any function type without a cast-function-type warning.
template <typename F>
F FunctionFrom(HMODULE module, const char* name) {
  FARPROC proc = module ? GetProcAddress(module, name) : nullptr;
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
}

struct DwmMargins {
  int cxLeftWidth;
  int cxRightWidth;
  int cyTopHeight;
  int cyBottomHeight;
};
using DwmIsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);
using DwmExtendFrameIntoClientAreaFn = HRESULT(WINAPI*)(HWND, const DwmMargins*);

}  // namespace

bool Win32Glass::CompositionEnabled() {
  HMODULE dwm = LoadLibraryA("dwmapi.dll");
  if (!dwm) return false;
  auto isEnabled = FunctionFrom<DwmIsCompositionEnabledFn>(dwm, "DwmIsCompositionEnabled");
  BOOL enabled = FALSE;
  bool on = isEnabled && SUCCEEDED(isEnabled(&enabled)) && enabled;
  FreeLibrary(dwm);
  return on;
}

void Win32Glass::MakeLayered(WindowId window, bool keepExtendedStyles) {
  HWND hwnd = shell_.windows.Handle(window);
  if (!hwnd) return;
  LONG_PTR style = WS_EX_LAYERED;
  if (keepExtendedStyles) style |= GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, style);
}

void Win32Glass::SetLayeredColourKey(WindowId window, Colour key) {
  if (HWND hwnd = shell_.windows.Handle(window)) {
    SetLayeredWindowAttributes(hwnd, key, 0, LWA_COLORKEY);
  }
}

void Win32Glass::ExtendFrameIntoClientArea(WindowId window, Margins margins) {
  HWND hwnd = shell_.windows.Handle(window);
  HMODULE dwm = hwnd ? LoadLibraryA("dwmapi.dll") : nullptr;
  if (!dwm) return;
  auto extend = FunctionFrom<DwmExtendFrameIntoClientAreaFn>(dwm, "DwmExtendFrameIntoClientArea");
  DwmMargins m{margins.left, margins.right, margins.top, margins.bottom};
  if (extend) extend(hwnd, &m);
  FreeLibrary(dwm);
}

}  // namespace oriwen::win32
