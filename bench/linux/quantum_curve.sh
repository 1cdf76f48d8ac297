#!/usr/bin/env bash
# The cost of the quantum: on a userland PipeWire (null sink, WirePlumber),
# the program's PipeWire stream at 64, 128 and 256 frames, keys played for
# ORIWEN_PLAY_SECONDS (default 30) while pw-play plays at the same latency.
# Prints, per quantum, the graph's period, our xruns against pw-play's, the
# CPU of the program and of the server, and note-on to first rendered period;
# then, per quantum, the CPU (program + server) of ten notes a second on the
# program, on Debian's vmpk driving FluidSynth on the same server (at the
# quantum the server gives it), of pw-play playing silence (the transport's
# floor), and an X key to the first sample of its note on the server.
#   bench/linux/quantum_curve.sh BUILD_DIR [FRAMES...]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh pipewire pipewire-bin pipewire-pulse wireplumber pulseaudio-utils dbus sox \
  xvfb xdotool x11-utils timgm6mb-soundfont vmpk libxtst-dev
build=$1; shift
# The key-to-sound tool needs XTest, found when the build is configured again.
cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target oriwen-key-to-sound >/dev/null
frames=("$@")
[ ${#frames[@]} -eq 0 ] && frames=(64 128 256)
modes=()
for n in "${frames[@]}"; do modes+=("period=$n"); done
for n in "${frames[@]}"; do modes+=("keyboards=$n" "floor=$n" "latency=$n"); done
ORIWEN_PLAY_SECONDS=${ORIWEN_PLAY_SECONDS:-30} exec bash tests/linux/sound_server.sh \
  "$build" "${modes[@]}"
