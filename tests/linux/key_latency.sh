#!/usr/bin/env bash
# Measures, under Xvfb with the real synthesizer playing into a WAV file, the
# time from a key event's arrival in the program to the return of the hook
# that played it (the synthesizer's note-on done), for the foreground path
# and for background mode. Prints the median and the 95th percentile; it
# asserts nothing.
#   tests/linux/key_latency.sh BUILD_DIR [KEYS]
set -euo pipefail
build=$(cd "$1" && pwd)
count=${2:-200}
. "$(dirname "$0")/virtual_display.sh"
virtual_display oriwen-latency "$build/platform/linux/oriwen"
ORIWEN_KEY_TIMING=1 "$work/bin/oriwen" --wav-file "$work/out.wav" 2>"$work/log" &
pids+=("$!")
for _ in $(seq 200); do
  main=$(xdotool search --onlyvisible --pid "${pids[1]}" 2>/dev/null | head -n1) && [ -n "$main" ] && break
  sleep 0.1
done
xdotool windowfocus --sync "$main"; sleep 0.5
type_keys() { for _ in $(seq "$count"); do xdotool key --delay 5 a; done; sleep 0.5; }
type_keys
xdotool mousemove --window "$main" 48 32 click 1; sleep 0.5   # 可后台 on
type_keys
report() {
  grep "key-latency $1 " "$work/log" | awk '{print $4}' | sort -n |
    awk -v path="$1" '{v[NR]=$1} END {if (NR) printf "%s: %d keys, median %.1f us, p95 %.1f us\n", path, NR, v[int((NR+1)/2)], v[int(NR*0.95)]}'
}
report foreground
report background
