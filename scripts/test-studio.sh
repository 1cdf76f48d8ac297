#!/usr/bin/env bash
# Recording and MIDI out, checked with other programs: takes read back by
# an independent MIDI file reader (mido) and played by a real player
# (FluidSynth renders them, the notes start where they were played); the
# Linux program's JACK MIDI port read by jack_midi_dump on a dummy JACK
# server while keys are typed into it under Xvfb, recording the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build-essential cmake ninja-build pkg-config libgtest-dev \
  python3 python3-mido fluidsynth timgm6mb-soundfont \
  qt6-base-dev libfluidsynth-dev librtmidi-dev libjack-jackd2-dev jackd2 \
  libpipewire-0.3-dev libpulse-dev libxkbcommon-dev xkb-data libx11-dev libxi-dev \
  fonts-wqy-zenhei fonts-noto-cjk fonts-arphic-uming xvfb xdotool x11-utils

cmake --preset linux -DORIWEN_WERROR=ON >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build --preset linux -j "$jobs" --target oriwen-take-tool oriwen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tool=build/linux/tests/oriwen-take-tool
# Debian's own Python, which has the mido package.
/usr/bin/python3 tests/recorder/check_takes.py "$tool" "$work"
/usr/bin/python3 tests/recorder/render_take.py "$tool" "$work" /usr/share/sounds/sf2/TimGM6mb.sf2
bash tests/linux/studio_jack_test.sh build/linux
