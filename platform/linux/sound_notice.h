#pragma once
#include "platform/linux/qt_platform.h"
#include "platform/linux/sound_parts.h"

namespace oriwen::linux_shell {

// The line under the tray icon's tip while no sound can be heard.
inline constexpr const char* kNoSoundNotice = "无声音输出：声音服务已断开，恢复后自动重新连接";

// Tells the player when the synthesizer's audio output goes away and when it
// is back: a line on standard error each time, and the tray icon's tip while
// it lasts. Set before the synthesizer loads.
void TellWhenSoundGoes(SynthDevice& synth, QtWindows& windows);

}  // namespace oriwen::linux_shell
