#pragma once
#include <map>

#include "platform/hook_port.h"
#include "platform/win32/win32_api.h"
#include "platform/window_port.h"

namespace oriwen::win32 {

class Shell;

class Win32Hooks : public HookPort {
 public:
  explicit Win32Hooks(Shell& shell) : shell_(shell) {}
  HookHandle InstallHook(HookKind kind) override;
  void RemoveHook(HookHandle hook) override;
  // The hook procedures' way to the core.
  LRESULT Deliver(HookKind kind, int code, WPARAM wParam, LPARAM lParam);

 private:
  struct Installed {
    HookKind kind;
    HHOOK hook = nullptr;         // none for the main window's filter (a procedure layer)
    WindowId window = kNoWindow;  // the filter's window
  };
  HHOOK HandleOf(HookKind kind) const;
  Shell& shell_;
  std::map<HookHandle, Installed> installed_;
  HookHandle next_ = 1;
};

}  // namespace oriwen::win32
