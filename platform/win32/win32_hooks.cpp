// Hooks: the thread and low-level hooks with SetWindowsHookExA, and the
// main window's key-capture filter as a layer of its procedure.
#include "platform/win32/win32_hooks.h"

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_shell.h"

namespace oriwen::win32 {

namespace {

template <HookKind K>
LRESULT CALLBACK HookThunk(int code, WPARAM wParam, LPARAM lParam) {
  if (Shell* shell = Shell::Current()) return shell->hooks.Deliver(K, code, wParam, lParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

HookHandle Win32Hooks::InstallHook(HookKind kind) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  DWORD thread = GetCurrentThreadId();
  HHOOK hook = nullptr;
  switch (kind) {
    case HookKind::ThreadKeyboard:
      hook = SetWindowsHookExA(WH_KEYBOARD, &HookThunk<HookKind::ThreadKeyboard>, nullptr, thread);
      break;
    case HookKind::ThreadMouse:
      hook = SetWindowsHookExA(WH_MOUSE, &HookThunk<HookKind::ThreadMouse>, nullptr, thread);
      break;
    case HookKind::LowLevelKeyboard:
      hook = SetWindowsHookExA(WH_KEYBOARD_LL, &HookThunk<HookKind::LowLevelKeyboard>, instance, 0);
      break;
    case HookKind::WizardLowLevelKeyboard:
      hook = SetWindowsHookExA(WH_KEYBOARD_LL, &HookThunk<HookKind::WizardLowLevelKeyboard>,
                               instance, 0);
      break;
    case HookKind::MainWindowFilter: {
      // The key-capture procedure wraps the main window's procedure.
      WindowId window = shell_.windows.MainWindow();
      if (!shell_.windows.Handle(window)) return kNoHook;
      shell_.windows.SetKeyFilterProcedure(window, true);
      HookHandle handle = next_++;
      installed_[handle] = {kind, nullptr, window};
      return handle;
    }
  }
  if (!hook) return kNoHook;
  HookHandle handle = next_++;
  installed_[handle] = {kind, hook, kNoWindow};
  return handle;
}

void Win32Hooks::RemoveHook(HookHandle handle) {
  auto it = installed_.find(handle);
  if (it == installed_.end()) return;
  if (it->second.hook) {
    UnhookWindowsHookEx(it->second.hook);
  } else {
    shell_.windows.SetKeyFilterProcedure(it->second.window, false);
  }
  installed_.erase(it);
}

HHOOK Win32Hooks::HandleOf(HookKind kind) const {
  for (const auto& [handle, entry] : installed_) {
    if (entry.kind == kind) return entry.hook;
  }
  return nullptr;
}

}  // namespace oriwen::win32
