#include "keyboard_view/mouse_play.h"

#include "app/program.h"

namespace oriwen {

void InstallMouseHook(Program& /*program*/) {}

void RemoveMouseHook(Program& program) {
  if (program.keyboard.mouseHook == kNoHook) return;
  program.ports.hooks.RemoveHook(program.keyboard.mouseHook);
  program.keyboard.mouseHook = kNoHook;
}

}  // namespace oriwen

namespace oriwen {

HookVerdict MouseHookProc(Program& /*program*/, const MouseHookEvent& /*event*/) {
  return HookVerdict::Pass;
}

}  // namespace oriwen
