#!/usr/bin/env bash
# How loud the Linux program plays: under Xvfb, into a WAV file, one note
# (the key A) and then a chord on all five rows at once (the first, third
# and fifth key of each row on the default layout: 15 notes, velocity 127),
# each in a run of its own; prints sox's peak and RMS levels in dBFS.
#   bench/linux/loudness.sh BUILD_DIR [PROGRAM_OPTION]...   e.g. --gain 0.8
#   ORIWEN_PROGRAM=/path/to/oriwen bench/linux/loudness.sh BUILD_DIR   (another build)
set -euo pipefail
build=$(cd "$1" && pwd); shift
. "$(dirname "$0")/../../tests/linux/virtual_display.sh"
virtual_display oriwen-loudness "${ORIWEN_PROGRAM:-$build/platform/linux/oriwen}"
close_window=$build/tests/linux/x11-close-window

window_of() {
  for _ in $(seq 200); do
    w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1) && [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
  return 1
}
# play NAME KEYS...: one run that holds KEYS down together for 2 s.
play() {
  local name=$1; shift
  (cd "$work/bin" && exec ./oriwen --wav-file "$work/$name.wav" "${options[@]}") >"$work/$name.log" 2>&1 &
  local pid=$!
  local w; w=$(window_of "$pid")
  xdotool windowfocus --sync "$w"; sleep 1
  xdotool keydown "$@"; sleep 2; xdotool keyup "$@"; sleep 0.5
  "$close_window" "$w"; wait "$pid" || true
  printf '%-6s peak %6s dBFS, RMS %6s dBFS\n' "$name" \
    "$(sox "$work/$name.wav" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')" \
    "$(sox "$work/$name.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')"
}
options=()
# The first start writes the default settings (keys on the default layout).
play settings a >/dev/null
options=("$@")
echo "options: ${options[*]:-(defaults)}"
play one a
play chord Escape F2 F4 grave 2 4 q e t a d g z c b
