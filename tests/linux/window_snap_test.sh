#!/usr/bin/env bash
# The main window's edge snapping under a real window manager: Openbox on
# Xvfb, with a 40-pixel strip reserved at the bottom of the 1280 x 1024
# screen (the work area is 1280 x 984) and Openbox's own edge resistance
# off. The title bar is dragged with xdotool and the frame's place checked
# after the drop.
# Usage: window_snap_test.sh BUILD_DIR
# Needs Xvfb, openbox, xdotool, xwininfo and xprop (x11-utils).
set -uo pipefail
build=$1
title="Oriwen电子琴 2.4"
source "$(dirname "$0")/virtual_display.sh"
virtual_display oriwen-snap "$build/platform/linux/oriwen"
failures=0
check() {  # check DESCRIPTION EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then echo "ok - $1"; else echo "FAIL - $1: expected $2, got $3"; failures=$((failures + 1)); fi
}

cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <resistance><strength>0</strength><screen_edge_strength>0</screen_edge_strength></resistance>
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
</openbox_config>
XML

openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
pids+=("$!")
for _ in $(seq 300); do
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q "0, 0, 1280, 984" && break
  sleep 0.1
done
if ! xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, 1280, 984"; then
  echo "FAIL - Openbox published no work area of 1280 x 984"
  cat "$work/openbox.log"
  exit 1
fi

"$work/bin/oriwen" --midi-sink "$work/midi.txt" >"$work/oriwen.log" 2>&1 &
pid=$!
pids+=("$pid")
id=$(framed_window "$pid" "$title")
[ -n "$id" ] || { echo "FAIL - the main window did not appear"; cat "$work/oriwen.log"; exit 1; }
read -r fl fr ft fb < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[ -n "${fb:-}" ] || { echo "FAIL - the window manager gave the window no frame"; exit 1; }
width=$((415 + fl + fr))
height=$((68 + ft + fb))

frame() {  # the frame's left and top
  xwininfo -id "$id" | awk -v l="$fl" -v t="$ft" \
    '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x - l, y - t}'
}
# drag_to X Y: drags the title bar so that the frame's top-left corner
# would be dropped at X,Y; prints where the frame is then.
drag_to() {
  local x y sx sy ex ey
  read -r x y < <(frame)
  sx=$((x + 100)) sy=$((y + ft / 2))
  ex=$((sx + $1 - x)) ey=$((sy + $2 - y))
  xdotool mousemove "$sx" "$sy"; sleep 0.2
  xdotool mousedown 1; sleep 0.2
  xdotool mousemove $(((sx + ex) / 2)) $(((sy + ey) / 2)); sleep 0.1
  xdotool mousemove "$ex" "$ey"; sleep 0.2
  xdotool mouseup 1; sleep 0.8
  frame
}

check "a frame dropped 19 pixels from the left edge snaps onto it" "0 300" "$(drag_to 19 300)"
check "at 20 pixels it stays" "20 300" "$(drag_to 20 300)"
check "dropped 19 pixels beyond the left edge it is pulled back" "0 300" "$(drag_to -19 300)"
check "the bottom snaps to the work area above the reserved strip" \
  "400 $((984 - height))" "$(drag_to 400 $((984 - height - 12)))"
check "not to the screen's bottom" "400 $((1024 - height - 5))" \
  "$(drag_to 400 $((1024 - height - 5)))"
check "the top and the right edge snap together" "$((1280 - width)) 0" \
  "$(drag_to $((1280 - width - 15)) 6)"

[ "$failures" -eq 0 ] || { echo "$failures window snapping check(s) failed"; exit 1; }
echo "window snapping: all checks passed"
