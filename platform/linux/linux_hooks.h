#pragma once
#include <functional>
#include <map>

#include "platform/hook_port.h"

namespace oriwen::linux_shell {

// Hooks are installed as the core asks; key and mouse capture below Qt
// hand their events to the core.
class LinuxHooks : public HookPort {
 public:
  HookHandle InstallHook(HookKind kind) override;
  void RemoveHook(HookHandle hook) override;
  bool Installed(HookKind kind) const;
  std::map<HookHandle, HookKind> installed;
  // Told when a hook of a kind comes or goes.
  std::function<void(HookKind, bool)> onChange;
  // Asked before a hook is installed: false refuses it (the keyboards
  // cannot be read).
  std::function<bool(HookKind)> onInstall;

 private:
  HookHandle next_ = 1;
};

}  // namespace oriwen::linux_shell
