#!/usr/bin/env bash
# The Linux program's tests: installs Qt 6, FluidSynth, the soundfont, the
# fonts, the X tools and a window manager, builds the program and its tests (they must build
# now), runs the unit tests and the end-to-end tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build-essential cmake ninja-build pkg-config libgtest-dev \
  qt6-base-dev libfluidsynth-dev librtmidi-dev libjack-jackd2-dev libpipewire-0.3-dev libpulse-dev timgm6mb-soundfont fonts-wqy-zenhei fonts-noto-cjk fonts-arphic-uming \
  xvfb xdotool x11-utils libxkbcommon-dev xkb-data libx11-dev libxi-dev libxtst-dev imagemagick openbox trayer \
  pipewire pipewire-bin pipewire-pulse pipewire-jack wireplumber pulseaudio-utils dbus sox

cmake --preset linux -DORIWEN_WERROR=ON >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build --preset linux -j "$jobs" --target oriwen oriwen_linux_tests x11-close-window x11-key-recorder
ctest --preset linux -L linux -j "$jobs"
bash tests/linux/desktop_test.sh build/linux build/linux/tests/linux/artifacts
bash tests/linux/window_snap_test.sh build/linux
bash tests/linux/scale_test.sh build/linux build/linux/tests/linux/artifacts
bash tests/linux/sound_server.sh --check build/linux
