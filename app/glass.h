#pragma once
#include <span>
#include <string_view>

#include "platform/geometry.h"

namespace oriwen {
struct Program;

inline constexpr Colour kGlassBackground = Rgb(227, 237, 246);

// The glass look of a window: its background and the named controls take
// the glass colour, which becomes the layered window's colour key, and the
// frame extends over the whole client area. keepExtendedStyles adds the
// layered bit to the window's other extended styles instead of replacing
// them. Only on systems from version 6 on with desktop composition on.
void ApplyGlass(Program& program, WindowId window, bool keepExtendedStyles,
                std::span<const std::string_view> controls);

// The main window's glass look, on the controls its layout marks for it.
void ApplyMainWindowGlass(Program& program);
}  // namespace oriwen
