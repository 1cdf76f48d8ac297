#!/usr/bin/env bash
# The Linux program on a Wayland compositor: installs weston and Qt's
# Wayland platform beside what the Linux program needs, builds the program
# and runs it under weston nested in Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build-essential cmake ninja-build pkg-config libgtest-dev \
  qt6-base-dev qt6-wayland libfluidsynth-dev librtmidi-dev libpipewire-0.3-dev libpulse-dev timgm6mb-soundfont \
  fonts-wqy-zenhei fonts-noto-cjk fonts-arphic-uming libx11-dev libxi-dev libxkbcommon-dev xkb-data \
  xvfb xdotool x11-utils imagemagick weston python3 util-linux dbus python3-dbus python3-gi

cmake --preset linux -DORIWEN_WERROR=ON >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build --preset linux -j "$jobs" --target oriwen
bash tests/linux/wayland_test.sh build/linux
