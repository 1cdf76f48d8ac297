#!/usr/bin/env bash
# Recording and MIDI out, checked with other programs: takes read back by
# an independent MIDI file reader (mido) and played by a real player
# (FluidSynth renders them, the notes start where they were played).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build-essential cmake ninja-build pkg-config libgtest-dev \
  python3 python3-mido fluidsynth timgm6mb-soundfont

cmake --preset linux -DORIWEN_WERROR=ON >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build --preset linux -j "$jobs" --target oriwen-take-tool

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tool=build/linux/tests/oriwen-take-tool
# Debian's own Python, which has the mido package.
/usr/bin/python3 tests/recorder/check_takes.py "$tool" "$work"
/usr/bin/python3 tests/recorder/render_take.py "$tool" "$work" /usr/share/sounds/sf2/TimGM6mb.sf2
