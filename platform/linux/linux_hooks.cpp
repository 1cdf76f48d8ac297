// Hooks as records of what the core has asked for; key and mouse capture
// below Qt look them up.
#include "platform/linux/linux_hooks.h"

namespace oriwen::linux_shell {

HookHandle LinuxHooks::InstallHook(HookKind kind) {
  if (onInstall && !onInstall(kind)) return kNoHook;
  HookHandle handle = next_++;
  installed[handle] = kind;
  if (onChange) onChange(kind, true);
  return handle;
}

void LinuxHooks::RemoveHook(HookHandle hook) {
  auto it = installed.find(hook);
  if (it == installed.end()) return;
  HookKind kind = it->second;
  installed.erase(it);
  if (onChange) onChange(kind, false);
}

bool LinuxHooks::Installed(HookKind kind) const {
  for (const auto& [handle, k] : installed) {
    if (k == kind) return true;
  }
  return false;
}

}  // namespace oriwen::linux_shell
