#pragma once

namespace oriwen {
struct KeyboardView;

// The narrowest and widest client width the length buttons go to: the
// closed window's width, and the width at which the visible area shows the
// whole picture.
inline constexpr int kNarrowestOpenWidth = 415;
inline constexpr int kWidestOpenWidth = 1704 + 54;

// Click handler of 选择框_虚拟琴键: opens or closes the on-screen keyboard,
// at once or animated.
void ToggleKeyboard(KeyboardView& view);
void OnOpenTick(KeyboardView& view);
void OnCloseTick(KeyboardView& view);
// The length buttons: the window 160 pixels wider or narrower, animated.
void OnLengthenClick(KeyboardView& view);
void OnShortenClick(KeyboardView& view);
void OnLengthTick(KeyboardView& view);
// The on-screen keyboard is open and neither opening nor closing.
bool KeyboardSteady(const KeyboardView& view);
// Lets the user size the window sideways while the keyboard is open and
// still, and not at all otherwise.
void UpdateUserSizing(KeyboardView& view);
// Lays the keyboard area out again for the main window's new size.
void OnMainWindowSizeChanged(KeyboardView& view);

}  // namespace oriwen
