#pragma once

namespace oriwen::keys {

// The on-screen keyboard's fixed geometry, in pixels of the full picture.
inline constexpr int kOctaveWidth = 168;                 // O: the sample octave's width
inline constexpr int kWhiteKeyWidth = kOctaveWidth / 7;  // W: 24
inline constexpr int kOctaves = 10;
inline constexpr int kPictureWidth = kOctaves * kOctaveWidth + kWhiteKeyWidth;  // P: 1704
inline constexpr int kPictureHeight = 72;
inline constexpr int kBlackKeyWidth = 13;
inline constexpr int kBlackKeyBottom = 40;                       // black keys fill rows 1..40
inline constexpr int kClosingKeyLeft = kOctaves * kOctaveWidth;  // 1680

// The black keys of an octave: the scale degree of the white key each
// follows and its left column in the octave (13 columns wide).
struct BlackKey {
  int degree;
  int left;
};
inline constexpr BlackKey kBlackKeys[] = {{1, 18}, {2, 42}, {4, 90}, {5, 114}, {6, 138}};

}  // namespace oriwen::keys
