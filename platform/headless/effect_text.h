#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "input/main_window_filter.h"
#include "platform/geometry.h"

namespace oriwen::headless {

// Pieces of the effect lines the headless platform reports.
std::string HexBytes(std::string_view bytes);
std::string DescribeMidi(std::uint32_t message);
// "keydown", "keyup", "syskeydown", "syskeyup" (and the frame messages).
std::string MessageName(MainWindowMessageKind kind);
// "L,T,R,B".
std::string RectEdgesText(const Rect& rect);

}  // namespace oriwen::headless
