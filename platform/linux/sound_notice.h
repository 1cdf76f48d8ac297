#pragma once
#include "platform/linux/embedded_synth.h"
#include "platform/linux/qt_platform.h"

namespace oriwen::linux_shell {

// The line under the tray icon's tip while no sound can be heard.
inline constexpr const char* kNoSoundNotice = "无声音输出：声音服务已断开，恢复后自动重新连接";

// Tells the player when the synthesizer's audio output goes away and when it
// is back: a line on standard error each time, and the tray icon's tip while
// it lasts. Set before the synthesizer loads.
void TellWhenSoundGoes(EmbeddedSynth& synth, QtWindows& windows);

}  // namespace oriwen::linux_shell
