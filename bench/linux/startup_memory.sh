#!/usr/bin/env bash
# Start-up time to the first shown window and resident memory of the Linux
# program against its floors, side by side under one Xvfb:
#   floor       a bare Qt window and a FluidSynth synthesizer with
#               FluidSynth's defaults, the soundfont loaded before the
#               window is shown (bench/linux/floor_window.cpp);
#   show-first  the same, the window shown first and the soundfont loaded on
#               a thread (bench/linux/show_first_floor.cpp), as the program
#               does;
#   texts       the show-first floor whose window also holds the main
#               window's six buttons with their Chinese texts (--texts);
#   bare        a bare Qt window, no synthesizer (bench/linux/bare_window.cpp);
#   vmpk        Debian's vmpk;
#   earlier     when given, an earlier build of the program.
# Each synthesizer is on the same soundfont (TimGM6mb) and the same audio
# settings (2 periods of 64 frames at 48 kHz), playing into a WAV file with
# FluidSynth's file driver so that no sound card is needed. Not part of CI:
#   bench/linux/startup_memory.sh [RUNS [EARLIER_PROGRAM]]   (default 5 runs)
# ORIWEN_BENCH_PROGRAMS chooses the programs (default: all but earlier).
# The runs are interleaved, the order rotated every round, after one round
# that is not counted (first start of the program, cold caches). Memory is
# read 2 s after the window appeared: VmRSS and, from smaps_rollup, Pss
# (shared libraries divided among their users). The ratios are the
# program's medians over each other's.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-5}
earlier=${2:-}
scripts/install-deps.sh build-essential cmake ninja-build pkg-config libgtest-dev libbenchmark-dev \
  qt6-base-dev libfluidsynth-dev librtmidi-dev libpipewire-0.3-dev libpulse-dev timgm6mb-soundfont fonts-wqy-zenhei fonts-noto-cjk fonts-arphic-uming xvfb xdotool x11-utils \
  libx11-dev vmpk
cmake --preset linux >/dev/null
cmake --build --preset linux -j 2 --target oriwen oriwen-floor oriwen-floor-show-first oriwen-bare-window x11-close-window x11-time-to-map >/dev/null
close_window=$PWD/build/linux/tests/linux/x11-close-window
time_to_map=$PWD/build/linux/bench/linux/x11-time-to-map
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2

work=$(mktemp -d /tmp/oriwen-bench-XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/bin"
cp build/linux/platform/linux/oriwen build/linux/bench/linux/oriwen-floor \
  build/linux/bench/linux/oriwen-floor-show-first build/linux/bench/linux/oriwen-bare-window "$work/bin/"
[ -n "$earlier" ] && cp "$earlier" "$work/bin/earlier"

exec 3<>"$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do display=$(head -n1 "$work/displayfd" 2>/dev/null); [ -n "$display" ] && break; sleep 0.1; done
exec 3>&-
export DISPLAY=":$display"

# measure NAME COMMAND...: prints "ms rss_kb pss_kb" for one start.
measure() {
  local name=$1; shift
  local run=$work/run-$name
  rm -rf "$run"; mkdir -p "$run/home/.config/vmpk.sourceforge.net" "$run/xdg"
  chmod 700 "$run/xdg"
  cat >"$run/home/.config/vmpk.sourceforge.net/VMPK.conf" <<CONF
[Connections]
InEnabled=false
OutputDriver=FluidSynth
OutPort=FluidSynth

[FluidSynth]
AudioDriver=file
InstrumentsDefinition=$soundfont
PeriodSize=64
Periods=2
SampleRate=48000
CONF
  # x11-time-to-map starts the program and reports when its window is mapped.
  local ms window pid
  read -r ms window pid < <(cd "$run" && exec env HOME="$run/home" XDG_RUNTIME_DIR="$run/xdg" \
    "$time_to_map" "$@" 2>"$run/log")
  # Memory once the synthesizer has loaded and the program has settled.
  sleep 2
  local rss pss
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  pss=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")
  "$close_window" "$window"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill "$pid" 2>/dev/null || true
  echo "$ms $rss $pss"
}

oriwen_cmd=("$work/bin/oriwen" --wav-file out.wav --soundfont "$soundfont" --periods 2 --period-size 64 --sample-rate 48000)
floor_cmd=("$work/bin/oriwen-floor" "$soundfont" out.wav)
show_first_cmd=("$work/bin/oriwen-floor-show-first" "$soundfont" out.wav)
texts_cmd=("$work/bin/oriwen-floor-show-first" --texts "$soundfont" out.wav)
bare_cmd=("$work/bin/oriwen-bare-window")
earlier_cmd=("$work/bin/earlier" --wav-file out.wav --soundfont "$soundfont" --periods 2 --period-size 64 --sample-rate 48000)
vmpk_cmd=(vmpk)
read -r -a names <<<"${ORIWEN_BENCH_PROGRAMS:-oriwen floor show_first texts bare vmpk}"
[ -n "$earlier" ] && [[ " ${names[*]} " != *" earlier "* ]] && names+=(earlier)
for i in $(seq 0 "$runs"); do
  # Rotate the order, so that none always starts with warm caches.
  for ((k = 0; k < ${#names[@]}; k++)); do
    name=${names[(i + k) % ${#names[@]}]}
    cmd="${name}_cmd[@]"
    measure "$name" "${!cmd}" >>"$work/$name.txt"
  done
  [ "$i" = 0 ] && for name in "${names[@]}"; do : >"$work/$name.txt"; done
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
column_median() { cut -d' ' -f"$2" "$work/$1.txt" | median; }
echo "$runs runs each under Xvfb, FluidSynth file driver, $soundfont, 2 x 64 frames at 48 kHz"
printf '%-10s %22s %18s %18s\n' program "start-up to map ms" "VmRSS MiB" "Pss MiB"
for name in "${names[@]}"; do
  f=$work/$name.txt
  printf '%-10s %22s %18.1f %18.1f   (runs: %s)\n' "$name" "$(column_median "$name" 1) (median)" \
    "$(awk "BEGIN {print $(column_median "$name" 2) / 1024}")" \
    "$(awk "BEGIN {print $(column_median "$name" 3) / 1024}")" "$(cut -d' ' -f1 "$f" | tr '\n' ' ')"
done
ratio() {  # ratio OTHER: the program's medians over OTHER's
  printf 'oriwen / %-10s start-up %.2f, VmRSS %.2f, Pss %.2f\n' "$1" \
    "$(awk "BEGIN {print $(column_median oriwen 1) / $(column_median "$1" 1)}")" \
    "$(awk "BEGIN {print $(column_median oriwen 2) / $(column_median "$1" 2)}")" \
    "$(awk "BEGIN {print $(column_median oriwen 3) / $(column_median "$1" 3)}")"
}
for name in "${names[@]}"; do [ "$name" != oriwen ] && ratio "$name"; done
true
