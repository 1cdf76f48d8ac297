#pragma once

namespace oriwen::vk {

// Windows virtual-key codes the key hooks treat on their own. The thread hook
// and window messages carry the generic modifier codes; the low-level hook
// carries the left and right ones.
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kCtrl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kCapsLock = 20;
inline constexpr int kSpace = 32;
inline constexpr int kF10 = 121;
inline constexpr int kNumLock = 144;
inline constexpr int kScrollLock = 145;
inline constexpr int kLeftShift = 160;
inline constexpr int kRightShift = 161;
inline constexpr int kLeftCtrl = 162;
inline constexpr int kRightCtrl = 163;
inline constexpr int kLeftAlt = 164;
inline constexpr int kRightAlt = 165;

// The generic code of a left or right modifier key (160..165 to 16, 17 or
// 18); any other code as it is. Window messages carry the generic codes.
constexpr int Generic(int code) {
  switch (code) {
    case kLeftShift:
    case kRightShift: return kShift;
    case kLeftCtrl:
    case kRightCtrl: return kCtrl;
    case kLeftAlt:
    case kRightAlt: return kAlt;
    default: return code;
  }
}

// The left key for a generic modifier code (what a low-level hook hears when
// only "Shift" is known); any other code as it is.
constexpr int LeftOf(int code) {
  switch (code) {
    case kShift: return kLeftShift;
    case kCtrl: return kLeftCtrl;
    case kAlt: return kLeftAlt;
    default: return code;
  }
}

}  // namespace oriwen::vk
