#pragma once
#include "app/events.h"

namespace oriwen {
struct Program;
// The thread mouse hook of mouse play. Not built yet: installs nothing and
// lets every message pass.
void InstallMouseHook(Program& program);
void RemoveMouseHook(Program& program);
HookVerdict MouseHookProc(Program& program, const MouseHookEvent& event);
}  // namespace oriwen
