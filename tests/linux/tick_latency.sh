#!/usr/bin/env bash
# Measures, under Xvfb with openbox, the time from a timer tick of the
# on-screen keyboard to the end of the canvas repaint it causes (the program
# prints it with ORIWEN_TICK_TIMING set): opening and closing, lengthening
# and shortening, dragging and gliding, ROUNDS times each. Prints the median
# and the 95th percentile per timer; it asserts nothing.
#   tests/linux/tick_latency.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-5}
. "$(dirname "$0")/virtual_display.sh"
virtual_display oriwen-ticks "$build/platform/linux/oriwen"
openbox --sm-disable >/dev/null 2>&1 &
pids+=("$!")
sleep 1
ORIWEN_TICK_TIMING=1 "$work/bin/oriwen" --midi-sink "$work/midi.txt" 2>"$work/log" &
pids+=("$!")
for _ in $(seq 200); do
  main=$(xdotool search --onlyvisible --pid "${pids[2]}" 2>/dev/null | head -n1) && [ -n "$main" ] && break
  sleep 0.1
done
sleep 0.5
for _ in $(seq "$rounds"); do
  xdotool mousemove --window "$main" 304 32 click 1; sleep 0.6        # open
  xdotool mousemove --window "$main" 399 36 click 1; sleep 0.6        # →
  xdotool mousemove --window "$main" 300 60 mousedown 3               # drag, then glide
  for x in 280 240 200 160 120 80; do xdotool mousemove --window "$main" "$x" 60; sleep 0.02; done
  xdotool mouseup 3; sleep 1
  xdotool mousemove --window "$main" 100 60 mousedown 3
  for x in 140 200 260 320 380 440; do xdotool mousemove --window "$main" "$x" 60; sleep 0.02; done
  xdotool mouseup 3; sleep 1
  xdotool mousemove --window "$main" 559 68 click 1; sleep 0.6        # ←
  xdotool mousemove --window "$main" 14 52 click 1; sleep 0.6         # close
done
for timer in 时钟_琴键展开 时钟_琴键收起 时钟_琴键变长变短 时钟_琴键拖动 时钟_琴键滑行; do
  grep "tick-paint $timer " "$work/log" | awk '{print $4}' | sort -n |
    awk -v t="$timer" '{v[NR]=$1} END {if (NR) printf "%s: %d ticks, median %.0f us, p95 %.0f us\n", t, NR, v[int((NR+1)/2)], v[int(NR*0.95)]}'
done
