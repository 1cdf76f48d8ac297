#include "input/unheard_keys.h"

#include "input/key_capture_view.h"
#include "input/virtual_keys.h"
#include "note_engine/note_engine.h"

namespace oriwen {

void ProgramForegroundChanged(KeyCaptureView& p, bool programInFront) {
  p.keys.programInFront = programInFront;
  ReleaseKeysIfUnheard(p);
}

void ReleaseKeysIfUnheard(KeyCaptureView& p) {
  if (p.keys.programInFront || p.keys.backgroundKeyHook != kNoHook) return;
  ReleaseHeldKeys(p.notes);
  // Shift, space and Alt go up elsewhere too; a stale Alt would keep every
  // key silent on return.
  p.keys.modifiers = KeyModifierState{};
  p.keys.filterShiftDown = false;
}

namespace {

// Which of the texts below a key is told with.
unsigned NotKeptTextBit(int virtualKey) {
  switch (virtualKey) {
    case vk::kSpace: return 1u << 0;
    case vk::kCapsLock:
    case vk::kNumLock:
    case vk::kScrollLock: return 1u << 1;
    default: return 1u << 2;
  }
}

}  // namespace

bool FirstTimeNotKept(KeyCaptureView& p, int virtualKey) {
  unsigned bit = NotKeptTextBit(virtualKey);
  if (p.keys.notKeptTold & bit) return false;
  p.keys.notKeptTold |= bit;
  return true;
}

const char* KeyNotKeptText(int virtualKey) {
  switch (virtualKey) {
    case vk::kSpace:
      return "后台模式无法完全屏蔽空格键：它的部分组合键已被其他程序（如窗口管理器）占用。";
    case vk::kCapsLock:
    case vk::kNumLock:
    case vk::kScrollLock:
      return "后台模式无法完全屏蔽键盘灯按键：它们的部分组合键已被其他程序占用。";
    default: return "后台模式无法屏蔽某个按键：它已被其他程序占用。";
  }
}

}  // namespace oriwen
