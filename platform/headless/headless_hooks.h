#pragma once
#include <map>

#include "platform/headless/machine.h"
#include "platform/hook_port.h"

namespace oriwen::headless {

class HeadlessHooks : public HookPort {
 public:
  HeadlessHooks(Machine& machine, EffectSink& sink) : machine_(machine), sink_(sink) {}
  HookHandle InstallHook(HookKind kind) override;
  void RemoveHook(HookHandle hook) override;
  bool Installed(HookKind kind) const;
  // A window procedure goes with its window: no removal to report.
  void Forget(HookKind kind);
  std::map<HookHandle, HookKind> installed;

 private:
  Machine& machine_;
  EffectSink& sink_;
  HookHandle next_ = 1;
};

}  // namespace oriwen::headless
