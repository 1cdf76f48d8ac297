#pragma once
#include <string_view>
#include <vector>

#include "input/key_event.h"
#include "platform/geometry.h"

namespace oriwen {
struct KeyCaptureView;
struct OptionSettings;
class MessageBoxPort;
class WindowPort;

inline constexpr const char* kBackgroundHookFailedText =
    "安装键盘钩子时出错，请关闭相应的安全软件！";

// Click handler of the background toggle `toggle` of `window` (the wizard
// calls it too, after releasing the toggle): pressed installs the low-level
// hook of background mode, released removes it. A refused install releases
// the toggle again and tells the user.
void OnBackgroundToggleClick(KeyCaptureView& capture, WindowPort& windows, MessageBoxPort& messages,
                             WindowId window, std::string_view toggle);

// Clears the modifier flags and installs the low-level keyboard hook; false
// when the system refuses it. Does nothing more while one is installed.
bool InstallBackgroundKeyHook(KeyCaptureView& capture);
// Removes the low-level keyboard hook of background mode, if installed.
void RemoveBackgroundKeyHook(KeyCaptureView& capture);

// The hook procedure, for every key of the desktop while background mode is
// on. Plays without swallowing; swallows only the lock keys and the space
// bar, as lockKeyLights and blockSpace say at that keystroke.
HookVerdict BackgroundKeyHook(KeyCaptureView& capture, const KeyEvent& event);

// The keys background mode keeps from other programs under these settings.
std::vector<int> KeysKeptFromOtherPrograms(const OptionSettings& settings);

}  // namespace oriwen
