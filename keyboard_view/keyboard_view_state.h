#pragma once
#include "platform/hook_port.h"

namespace oriwen {

// What the on-screen keyboard keeps for the run.
struct KeyboardViewState {
  HookHandle mouseHook = kNoHook;
};

}  // namespace oriwen
