#!/usr/bin/env bash
# The cost of the quantum: on a userland PipeWire (null sink, WirePlumber),
# the program's PipeWire stream at 64, 128 and 256 frames, keys played for
# ORIWEN_PLAY_SECONDS (default 30) while pw-play plays at the same latency.
# Prints, per quantum, the graph's period, our xruns against pw-play's, the
# CPU of the program and of the server, and note-on to first rendered period;
# then the CPU (program + server) of ten notes a second on the program at
# its default quantum and on Debian's vmpk driving FluidSynth on the same
# server.
#   bench/linux/quantum_curve.sh BUILD_DIR [FRAMES...]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh pipewire pipewire-bin pipewire-pulse wireplumber pulseaudio-utils dbus sox \
  xvfb xdotool x11-utils timgm6mb-soundfont vmpk
build=$1; shift
frames=("$@")
[ ${#frames[@]} -eq 0 ] && frames=(64 128 256)
modes=()
for n in "${frames[@]}"; do modes+=("period=$n"); done
modes+=(keyboards)
ORIWEN_PLAY_SECONDS=${ORIWEN_PLAY_SECONDS:-30} exec bash tests/linux/sound_server.sh \
  "$build" "${modes[@]}"
