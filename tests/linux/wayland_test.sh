#!/usr/bin/env bash
# The Linux program on a real Wayland compositor: weston nested in Xvfb
# (its X11 backend, kiosk shell: every window centred, none decorated), the
# program on Qt's Wayland platform with no X display of its own, keys typed
# into weston's window with xdotool. Background mode reads keyboards made
# here: pipes of input_event records in a directory of the test's.
#   tests/linux/wayland_test.sh BUILD_DIR [ARTIFACT_DIR]
# Needs Xvfb, weston, xdotool, xwininfo, import (imagemagick), iconv,
# python3 and the Qt Wayland platform.
set -uo pipefail
build=$(cd "$1" && pwd)
artifacts=${2:-$build/tests/linux/artifacts}
mkdir -p "$artifacts"
source "$(dirname "$0")/virtual_display.sh"
virtual_display oriwen-wayland "$build/platform/linux/oriwen"
settings="$work/bin/电子琴设置.ini"
input="$work/input"
mkdir -p "$input"

passed=0 failed=0
pass() { echo "ok   - $1"; passed=$((passed + 1)); }
fail() { echo "FAIL - $1"; failed=$((failed + 1)); cp "$work"/*.midi "$work"/*.log "$artifacts/" 2>/dev/null; import -window "$weston" "$artifacts/wayland-failure-$failed.png" 2>/dev/null; }
# check NAME CONDITION: the condition holds within 5 s (the machine may be
# busy: what was typed or clicked may take a while to be handled).
check() {
  local i
  for i in $(seq 25); do
    if eval "$2"; then pass "$1"; return; fi
    sleep 0.2
  done
  fail "$1"
}

# weston's output, and where the kiosk shell puts the main window (centred).
out_w=1024 out_h=768
main_x=$(((out_w - 415) / 2)) main_y=$(((out_h - 68) / 2))
wayland=oriwen-test
weston --backend=x11-backend.so --shell=kiosk-shell.so --width=$out_w --height=$out_h \
  --socket=$wayland --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=("$!")
weston=""
for _ in $(seq 100); do
  weston=$(xwininfo -root -tree 2>/dev/null | awk '/"Weston Compositor/ {print $1; exit}')
  [ -n "$weston" ] && [ -S "$XDG_RUNTIME_DIR/$wayland" ] && break
  sleep 0.1
done
if [ -z "$weston" ]; then
  echo "FAIL - weston did not start"; cat "$work/weston.log"; exit 1
fi
# Keys go to the X window under the pointer: weston's.
xdotool mousemove --window "$weston" 2 2

settle() { sleep 0.4; }
# click X Y: a left click at weston's output coordinates.
click() { xdotool mousemove --window "$weston" "$1" "$2" click 1; settle; xdotool mousemove --window "$weston" 2 2; }
notes() { grep -c "$2" "$1" 2>/dev/null || true; }
# start NAME ARGS...: the program on Wayland alone (no DISPLAY for it); its
# pid in $pid, its output in $work/NAME.log; waits until it has set up its
# six instruments (its window is shown then).
start() {
  name=$1; shift
  rm -f "$work/$name.midi" "$work/$name.pid" "$work/$name.rc"
  ( env -u DISPLAY WAYLAND_DISPLAY=$wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
      "$@" --midi-sink "$work/$name.midi" >"$work/$name.log" 2>&1 &
    echo $! >"$work/$name.pid"
    wait $!
    echo $? >"$work/$name.rc" ) &
  for _ in $(seq 100); do [ -s "$work/$name.pid" ] && break; sleep 0.05; done
  pid=$(cat "$work/$name.pid")
  pids+=("$pid")
  for _ in $(seq 100); do
    grep -q "^C6 01" "$work/$name.midi" 2>/dev/null && break
    sleep 0.1
  done
  settle
}
# stop: SIGTERM closes the program as its close button does; prints its code.
stop() {
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 100); do
    [ -s "$work/$name.rc" ] && { cat "$work/$name.rc"; return; }
    sleep 0.1
  done
  echo still-running
}
# The default settings, with row 4 (a s d f ...) resting on release.
printf '%s' \
  $'[按键]\r\n1=15\r\n2=25\r\n3=38\r\n4=46\r\n5=53\r\n' \
  $'[启用]\r\n1=1\r\n2=1\r\n3=1\r\n4=1\r\n5=1\r\n' \
  $'[升调]\r\n1=1\r\n2=1\r\n3=1\r\n4=1\r\n5=1\r\n' \
  $'[起键休止]\r\n1=0\r\n2=0\r\n3=0\r\n4=1\r\n5=0\r\n鼠标辅助=0\r\n' \
  $'[乐器号]\r\n1=0\r\n2=0\r\n3=0\r\n4=0\r\n5=0\r\n鼠标辅助=0\r\n' \
  $'[其他]\r\n屏蔽键盘灯=1\r\n屏蔽空格键=1\r\n主音=5\r\n' | iconv -f UTF-8 -t GBK >"$work/rest.ini"

# With only WAYLAND_DISPLAY set the program chooses Qt's Wayland platform.
cp "$work/rest.ini" "$settings"
start plain "$work/bin/oriwen"
xdotool key a; settle
check "with only WAYLAND_DISPLAY set the program starts there and A plays (94 52 7F)" \
  '[ "$(notes "$work/plain.midi" "^94 52 7F")" = 1 ]'
check "and SIGTERM ends it with code 0" '[ "$(stop)" = 0 ]'

# The foreground keys, as on X11.
start keys env QT_QPA_PLATFORM=wayland "$work/bin/oriwen"
xdotool key a s d f a s d f; settle
check "eight presses of a s d f give eight note-ons on row 4's channel" \
  '[ "$(grep -c "^9" "$work/keys.midi")" = 8 ] &&
   [ "$(grep "^9" "$work/keys.midi" | tr "\n" " ")" = "94 52 7F 94 54 7F 94 56 7F 94 58 7F 94 52 7F 94 54 7F 94 56 7F 94 58 7F " ]'
xdotool keydown shift key a keyup shift; settle
check "Shift+A plays the sharp (94 53 7F)" '[ "$(notes "$work/keys.midi" "^94 53 7F")" = 1 ]'
xdotool keydown a; settle
WAYLAND_DISPLAY=$wayland weston-eventdemo >/dev/null 2>&1 &
demo=$!
pids+=("$demo")
sleep 1
check "A held while another Wayland client takes the keyboard is released (84 52 00)" \
  '[ "$(notes "$work/keys.midi" "^84 52 00")" -ge 1 ]'
xdotool keyup a; settle
kill "$demo"; wait "$demo" 2>/dev/null; settle
xdotool key d; settle
check "and back in front the keys play again (94 56 7F)" '[ "$(notes "$work/keys.midi" "^94 56 7F")" = 3 ]'
check "SIGTERM ends it with code 0" '[ "$(stop)" = 0 ]'

# The layout wizard records keys on its page 4 (the kiosk shell centres
# the wizard over the main window: its client area at 184,192).
cp "$work/rest.ini" "$settings"
start wizard env QT_QPA_PLATFORM=wayland "$work/bin/oriwen"
wiz_x=184 wiz_y=192
wizard() { click $((wiz_x + $1)) $((wiz_y + $2)); }
click $((main_x + 176)) $((main_y + 32))  # 键位设置
wizard 496 356                            # 下一步: page 2
wizard 400 144                            # 自定义设置
wizard 496 356                            # 下一步: page 3
wizard 40 144                             # 清空现有设置
wizard 496 356                            # 下一步: page 4, recording
wizard 128 112                            # row 1
xdotool key q w e; settle
wizard 128 136                            # row 2
xdotool key z x; settle
import -window "$weston" "$artifacts/wayland-wizard-page4.png" 2>/dev/null
wizard 496 356                            # 下一步: saved, page 5
rows() { iconv -f GBK -t UTF-8 "$settings" 2>/dev/null | tr -d '\r'; }
check "the wizard records keys typed on page 4 (第一排=81,87,69, 第二排=90,88)" \
  'grep -qx "第一排=81,87,69" <<<"$(rows)" && grep -qx "第二排=90,88" <<<"$(rows)"'
check "and typing into it plays no note" '! grep -q "^9" "$work/wizard.midi"'
stop >/dev/null

# Background mode reads the keyboards' event devices. The test's keyboards
# are pipes, each kept open by a process of its own; a keyboard that is
# unplugged is a pipe whose last writer has gone.
# key FILE CODE VALUE: one key event and its report.
key() {
  python3 -c 'import struct, sys
code, value = int(sys.argv[2]), int(sys.argv[3])
with open(sys.argv[1], "wb", buffering=0) as f:
    f.write(struct.pack("qqHHi", 0, 0, 1, code, value) + struct.pack("qqHHi", 0, 0, 0, 0, 0))' "$@"
  settle
}
# devices_open: how many of the test's devices the program holds open.
devices_open() { ls -l "/proc/$pid/fd" 2>/dev/null | grep -c "$input/event" || true; }
# plug NAME: a keyboard eventNAME; its holder's pid in $holder.
plug() {
  mkfifo "$input/event$1"
  python3 -c 'import os, sys, time; os.open(sys.argv[1], os.O_RDWR); time.sleep(3600)' \
    "$input/event$1" &
  holder=$!
  pids+=("$holder")
}
KEY_Q=16 KEY_A=30 KEY_D=32
plug 0
plug 1
unplug=$holder
: >"$input/mouse0"
cp "$work/rest.ini" "$settings"
start background env QT_QPA_PLATFORM=wayland ORIWEN_INPUT_DIR="$input" "$work/bin/oriwen"
check "no keyboard device is open before background mode" '[ "$(devices_open)" = 0 ]'
click $((main_x + 48)) $((main_y + 32))   # 可后台
check "可后台 opens the two keyboards" '[ "$(devices_open)" = 2 ]'
WAYLAND_DISPLAY=$wayland weston-eventdemo >/dev/null 2>&1 &
demo=$!
pids+=("$demo")
sleep 1
key "$input/event0" $KEY_Q 1
key "$input/event0" $KEY_Q 0
check "with another Wayland client in front, Q of a keyboard plays (93 45 7F)" \
  '[ "$(notes "$work/background.midi" "^93 45 7F")" = 1 ]'
key "$input/event1" $KEY_A 1
kill "$unplug"; wait "$unplug" 2>/dev/null
rm -f "$input/event1"
settle
check "a keyboard unplugged while A is held leaves no note sounding (94 52 7F, 84 52 00)" \
  '[ "$(notes "$work/background.midi" "^94 52 7F")" = 1 ] && [ "$(notes "$work/background.midi" "^84 52 00")" = 1 ]'
plug 5
settle
key "$input/event5" $KEY_D 1
key "$input/event5" $KEY_D 0
check "a keyboard plugged in meanwhile plays too (94 56 7F)" \
  '[ "$(notes "$work/background.midi" "^94 56 7F")" = 1 ]'
kill "$demo"; wait "$demo" 2>/dev/null; settle
click $((main_x + 48)) $((main_y + 32))   # 可后台 off
check "可后台 released closes every device" '[ "$(devices_open)" = 0 ]'
key "$input/event0" $KEY_Q 1
check "and their keys are heard no more" '[ "$(notes "$work/background.midi" "^93 45 7F")" = 1 ]'
stop >/dev/null

# A keyboard the user may not read: the 出错 box says what to do, and the
# button does not stay pressed (a second click tries again). Root reads
# every file: it runs without the capabilities that let it.
mkdir -p "$work/locked"
mkfifo -m 000 "$work/locked/event0"
as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --bounding-set=-dac_override,-dac_read_search)
start locked env QT_QPA_PLATFORM=wayland ORIWEN_INPUT_DIR="$work/locked" "${as_user[@]}" "$work/bin/oriwen"
for _ in 1 2; do
  click $((main_x + 48)) $((main_y + 32))   # 可后台
  xdotool key Return; settle
done
check "a keyboard that cannot be read shows 出错 with what to do, each time 可后台 is pressed" \
  '[ "$(grep -c "出错: .*input 组.*udev" "$work/locked.log")" = 2 ]'
check "and the program runs on" '[ "$(stop)" = 0 ]'

# The hot key goes through the desktop's GlobalShortcuts portal, here a
# fake one on a private session bus.
# session_bus: a new private bus; its address exported.
session_bus() {
  local address=""
  rm -f "$work/bus"
  dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
  pids+=("$!")
  for _ in $(seq 50); do address=$(head -n1 "$work/bus" 2>/dev/null); [ -n "$address" ] && break; sleep 0.1; done
  export DBUS_SESSION_BUS_ADDRESS=$address
}
# shown: whether the main window is on weston's screen (its grey, not the
# kiosk shell's background).
shown() {
  import -window "$weston" "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -crop "1x1+$((main_x + 6))+$((main_y + 6))" -depth 8 txt:- 2>/dev/null |
    grep -q "#EFEFEF"
}
session_bus
start noportal env QT_QPA_PLATFORM=wayland "$work/bin/oriwen"
sleep 1
check "without a GlobalShortcuts portal the program says so in one line of standard error" \
  '[ "$(grep -c "global shortcuts portal" "$work/noportal.log")" = 1 ]'
check "and runs on" '[ "$(stop)" = 0 ]'
/usr/bin/python3 "$(dirname "$0")/fake_global_shortcuts.py" >"$work/portal.log" 2>&1 &
portal=$!
pids+=("$portal")
for _ in $(seq 50); do grep -q ready "$work/portal.log" 2>/dev/null && break; sleep 0.1; done
start hotkey env QT_QPA_PLATFORM=wayland "$work/bin/oriwen"
for _ in $(seq 30); do grep -q "^bind" "$work/portal.log" 2>/dev/null && break; sleep 0.1; done
check "the program binds its hot key at the portal (Alt+Super+V)" \
  'grep -qx "bind show-hide ALT+LOGO+v" "$work/portal.log"'
check "the main window is shown" 'shown'
kill -USR1 "$portal"; sleep 1
check "the portal's Activated hides it" '! shown'
kill -USR1 "$portal"; sleep 1
check "and, again, shows it" 'shown'
check "with the portal there, nothing is said of it" '! grep -q "global shortcuts" "$work/hotkey.log"'
stop >/dev/null

echo "wayland: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
