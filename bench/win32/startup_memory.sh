#!/usr/bin/env bash
# Start-up time to the first shown window and resident memory of the
# Windows program under Wine against a bare Win32 window built with the same
# toolchain and flags (bench/win32/bare_window.cpp), interleaved under one
# Xvfb and one Wine server, as scripts/test-win32.sh runs them. Not part of
# CI:
#   bench/win32/startup_memory.sh [RUNS [EARLIER_EXE]]   (default 9 runs)
# EARLIER_EXE, when given, is an earlier build of Oriwen.exe, measured in the
# same rounds (a copy of main's, to compare a change against).
# The program plays into a MIDI sink file (there is no MIDI device under
# Wine). One round is not counted (the program's first start writes its
# settings; Wine maps its DLLs for the first time). Memory is read 2 s after
# the window appeared: VmRSS and Pss of the Wine process. The ratios are the
# program's medians over the bare window's.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-9}
earlier=${2:-}
[ -z "$earlier" ] || [ -f "$earlier" ] || { echo "no earlier build at $earlier" >&2; exit 2; }
# The Linux preset builds the X11 watcher that times the mapping.
scripts/install-deps.sh cmake ninja-build g++-mingw-w64-x86-64-posix build-essential pkg-config \
  libgtest-dev libbenchmark-dev qt6-base-dev libfluidsynth-dev librtmidi-dev libjack-jackd2-dev \
  libpipewire-0.3-dev libpulse-dev libxkbcommon-dev libx11-dev libxi-dev \
  wine wine64 xvfb xdotool x11-utils fonts-noto-cjk fonts-arphic-uming locales >/dev/null
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j 2 --target Oriwen oriwen-bare-window >/dev/null
cmake --preset linux >/dev/null
cmake --build --preset linux -j 2 --target x11-time-to-map >/dev/null
time_to_map=$PWD/build/linux/bench/linux/x11-time-to-map

export ORIWEN_WINE_ROOT="$PWD/build/win32/wine-bench"
source tests/win32/wine-env.sh
work=$(mktemp -d /tmp/oriwen-wine-bench-XXXXXX)
cleanup() {
  oriwen_wine_stop
  rm -rf "$work"
}
trap cleanup EXIT
oriwen_wine_start
mkdir -p "$work/program" "$work/bare"
cp build/win32/Oriwen.exe build/win32/乐器名翻译.txt "$work/program/"
cp build/win32/bench/oriwen-bare-window.exe "$work/bare/"
names=(program bare)
if [ -n "$earlier" ]; then
  # In a folder of its own, so that each build keeps its own settings file.
  mkdir -p "$work/earlier"
  cp "$earlier" "$work/earlier/Oriwen.exe"
  cp build/win32/乐器名翻译.txt "$work/earlier/"
  names+=(earlier)
fi
sink="Z:${work//\//\\}\\midi-sink.txt"

# measure NAME EXE: prints "ms rss_kb pss_kb" for one start.
measure() {
  local ms window pid rss pss
  read -r ms window pid < <(cd "$(dirname "$2")" && exec "$time_to_map" env ORIWEN_MIDI_SINK="$sink" \
    LC_ALL=zh_CN.UTF-8 LOCPATH="$ORIWEN_LOCPATH" wine "$2" 2>>"$work/$1.log")
  sleep 2
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  pss=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")
  kill "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  echo "$ms $rss $pss"
}

program_exe=$work/program/Oriwen.exe
bare_exe=$work/bare/oriwen-bare-window.exe
earlier_exe=$work/earlier/Oriwen.exe
for i in $(seq 0 "$runs"); do
  # Rotate the order, so that neither always starts with warm caches.
  for ((k = 0; k < ${#names[@]}; k++)); do
    name=${names[(i + k) % ${#names[@]}]}
    exe="${name}_exe"
    measure "$name" "${!exe}" >>"$work/$name.txt"
  done
  [ "$i" = 0 ] && for name in "${names[@]}"; do : >"$work/$name.txt"; done
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
column_median() { cut -d' ' -f"$2" "$work/$1.txt" | median; }
echo "$runs runs each under Wine $(wine --version) and Xvfb, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s %22s %12s %12s\n' program "start-up to map ms" "VmRSS MiB" "Pss MiB"
for name in "${names[@]}"; do
  printf '%-8s %22s %12.1f %12.1f   (runs: %s)\n' "$name" "$(column_median "$name" 1) (median)" \
    "$(awk "BEGIN {print $(column_median "$name" 2) / 1024}")" \
    "$(awk "BEGIN {print $(column_median "$name" 3) / 1024}")" \
    "$(cut -d' ' -f1 "$work/$name.txt" | tr '\n' ' ')"
done
# Also the median of the differences within each round: the machine's load
# changes from round to round far more than within one, so this says more
# than the difference of the medians on a busy machine.
ratio() {
  printf '%s / %s: start-up %.2f, VmRSS %.2f, Pss %.2f; start-up %+.1f ms (median in-round difference)\n' \
    "$1" "$2" \
    "$(awk "BEGIN {print $(column_median "$1" 1) / $(column_median "$2" 1)}")" \
    "$(awk "BEGIN {print $(column_median "$1" 2) / $(column_median "$2" 2)}")" \
    "$(awk "BEGIN {print $(column_median "$1" 3) / $(column_median "$2" 3)}")" \
    "$(paste -d' ' <(cut -d' ' -f1 "$work/$1.txt") <(cut -d' ' -f1 "$work/$2.txt") |
      awk '{print $1 - $2}' | median)"
}
ratio program bare
if [ -n "$earlier" ]; then
  ratio earlier bare
  ratio program earlier
fi
