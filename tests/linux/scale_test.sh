#!/usr/bin/env bash
# The Linux program on a screen scaled to 200 %: Openbox on a 1600 x 900
# Xvfb screen, the program run with QT_SCALE_FACTOR=2. The keyboard's
# picture must be drawn at device pixels (its key lines one pixel wide, not
# enlarged to two) and the settings window and the wizard must open with
# their frames inside the screen.
# Usage: scale_test.sh BUILD_DIR [ARTIFACTS_DIR]
# Needs Xvfb, openbox, xdotool, xwininfo and xprop (x11-utils), import and
# convert (imagemagick).
set -uo pipefail
build=$1
artifacts=${2:-$build/tests/linux/artifacts}
mkdir -p "$artifacts"
title="Oriwen电子琴 2.4"
source "$(dirname "$0")/virtual_display.sh"
virtual_display oriwen-scale "$build/platform/linux/oriwen" 1600x900
export QT_SCALE_FACTOR=2
close_window=$build/tests/linux/x11-close-window
cp "$build/platform/linux/乐器名翻译.txt" "$work/bin/" 2>/dev/null
failures=0
check() {  # check DESCRIPTION EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "ok - $1"; else echo "FAIL - $1: expected $2, got $3"; failures=$((failures + 1)); fi
}

openbox >"$work/openbox.log" 2>&1 &
pids+=("$!")
for _ in $(seq 300); do
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, 1600, 900" && break
  sleep 0.1
done

"$work/bin/oriwen" --midi-sink "$work/midi.txt" >"$work/oriwen.log" 2>&1 &
pid=$!
pids+=("$pid")
# frame_box WINDOW: the frame's left, top, right and bottom on the screen.
frame_box() {
  local fl fr ft fb
  read -r fl fr ft fb < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  xwininfo -id "$1" | awk -v l="$fl" -v r="$fr" -v t="$ft" -v b="$fb" '
    /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2}
    END {print x - l, y - t, x + w + r, y + h + b}'
}
# inside WINDOW: "yes" when its whole frame is on the 1600 x 900 screen.
inside() {
  local box
  box=$(frame_box "$1")
  read -r left top right bottom <<<"$box"
  if [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 1600 ] && [ "$bottom" -le 900 ]; then
    echo yes
  else
    echo "no ($box)"
  fi
}
# pixel NAME X Y: #RRGGBB of the screenshot NAME at X,Y.
pixel() {
  convert "$artifacts/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
    grep -o '#[0-9A-F]\{6\}' | head -n1
}

main=$(framed_window "$pid" "$title")
[ -n "$main" ] || { echo "FAIL - the main window did not appear"; cat "$work/oriwen.log"; exit 1; }
# Every place below is in device pixels: twice the window's own units.
xdotool mousemove --window "$main" 224 64 click 1   # 基本设置
settings=$(framed_window "$pid" "基本设置")
check "基本设置 opens the settings window" yes "$([ -n "$settings" ] && echo yes)"
sleep 0.5
check "the settings window's frame is inside the screen" yes "$(inside "${settings:-0}")"
[ -n "$settings" ] && import -window "$settings" "$artifacts/settings-window-scale2.png" 2>/dev/null
"$close_window" "${settings:-0}"
sleep 0.5

xdotool mousemove --window "$main" 352 64 click 1   # 键位设置
wizard=$(framed_window "$pid" "键位设置向导")
check "键位设置 opens the wizard" yes "$([ -n "$wizard" ] && echo yes)"
sleep 0.5
check "the wizard's frame is inside the screen" yes "$(inside "${wizard:-0}")"
"$close_window" "${wizard:-0}"
sleep 0.5


xdotool mousemove --window "$main" 608 64 click 1   # 虚拟琴键
sleep 1.5
import -window "$main" "$artifacts/keyboard-open-scale2.png" 2>/dev/null
# The keyboard area is at 24,16 (48,32 on the screen) and shows the picture
# from its left end: the first key line, then the white key's inside.
row=152   # below the black keys
check "the first key line is black" "#000000" "$(pixel keyboard-open-scale2 48 "$row")"
check "and one device pixel wide" "#FFFFFF" "$(pixel keyboard-open-scale2 49 "$row")"
check "the second key line is one device pixel wide too" "#000000 #FFFFFF" \
  "$(pixel keyboard-open-scale2 96 "$row") $(pixel keyboard-open-scale2 97 "$row")"
check "the frame's top line is one device pixel high" "#000000 #FFFFFF" \
  "$(pixel keyboard-open-scale2 60 32) $(pixel keyboard-open-scale2 60 33)"

[ "$failures" -eq 0 ] || { echo "$failures check(s) at a scale of 2 failed"; exit 1; }
echo "scale 2: all checks passed"
