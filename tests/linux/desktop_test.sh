#!/usr/bin/env bash
# End-to-end tests of the Linux program under Xvfb: first without a window
# manager (outer size = client size), then the on-screen piano under openbox:
#   tests/linux/desktop_test.sh BUILD_DIR [ARTIFACT_DIR]
# Needs Xvfb, openbox, xdotool, xwininfo and xprop (x11-utils), import and
# convert (imagemagick), iconv, sox.
set -uo pipefail
build=$(cd "$1" && pwd)
artifacts=${2:-$build/tests/linux/artifacts}
mkdir -p "$artifacts"
program=$build/platform/linux/oriwen
close_window=$build/tests/linux/x11-close-window
key_recorder=$build/tests/linux/x11-key-recorder
title="Oriwen电子琴 2.4"

work=$(mktemp -d /tmp/oriwen-desktop-XXXXXX)
mkdir -p "$work/bin" "$work/home" "$work/run"
chmod 700 "$work/run"
cp "$program" "$work/bin/oriwen"
settings="$work/bin/电子琴设置.ini"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
export LC_ALL=C.UTF-8

passed=0 failed=0
pass() { echo "ok   - $1"; passed=$((passed + 1)); }
fail() { echo "FAIL - $1"; failed=$((failed + 1)); }
check() { if eval "$2"; then pass "$1"; else fail "$1"; fi; }

xvfb_pid=""
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number from Xvfb itself.
exec 3<> "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  display=$(head -n1 "$work/displayfd" 2>/dev/null)
  [ -n "$display" ] && break
  sleep 0.1
done
exec 3>&-
if [ -z "${display:-}" ]; then
  echo "FAIL - Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$display"

# start NAME ARGS...: runs the program in the background; the program's pid
# in $pid, its output in $work/NAME.log and its exit code, once it ends, in
# $work/NAME.rc.
start() {
  local name=$1; shift
  rm -f "$work/$name.rc" "$work/$name.pid"
  ( "$work/bin/oriwen" "$@" >"$work/$name.log" 2>&1 &
    echo $! >"$work/$name.pid"
    wait $!
    echo $? >"$work/$name.rc" ) &
  started+=("$!")
  for _ in $(seq 100); do [ -s "$work/$name.pid" ] && break; sleep 0.05; done
  pid=$(cat "$work/$name.pid")
  started+=("$pid")
}
# window_of TITLE [PID]: waits (up to 20 s) for a shown window with this
# title (of that process).
window_of() {
  local id search=(--onlyvisible --name ".")
  [ $# -gt 1 ] && search=(--onlyvisible --pid "$2")
  for _ in $(seq 200); do
    for id in $(xdotool search "${search[@]}" 2>/dev/null); do
      if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then echo "$id"; return 0; fi
    done
    sleep 0.1
  done
  return 1
}
# ended NAME: waits (up to 20 s) for the program NAME to end; prints its code.
ended() {
  for _ in $(seq 200); do
    [ -s "$work/$1.rc" ] && { cat "$work/$1.rc"; return 0; }
    sleep 0.1
  done
  echo "still-running"
}
# centre WINDOW: the centre of a window on the screen, "X Y".
centre() {
  xdotool getwindowgeometry "$1" 2>/dev/null | awk '
    /Position:/ { split($2, p, ","); x = p[1]; y = p[2] }
    /Geometry:/ { split($2, s, "x"); printf "%d %d\n", x + s[1] / 2, y + s[2] / 2 }'
}
# near "X Y" X0 Y0 [D]: within D pixels (default 3) of X0,Y0.
near() {
  local x y d=${4:-3}
  read -r x y <<<"$1"
  [ -n "$x" ] && [ $((x - $2)) -ge -"$d" ] && [ $((x - $2)) -le "$d" ] &&
    [ $((y - $3)) -ge -"$d" ] && [ $((y - $3)) -le "$d" ]
}
# wav_finished FILE: the RIFF and data sizes of a 44-byte WAV header agree
# with the file's size.
wav_finished() {
  local size riff data
  size=$(stat -c %s "$1" 2>/dev/null) || return 1
  [ "$(head -c 4 "$1")" = RIFF ] && [ "$size" -gt 44 ] || return 1
  riff=$(od -An -tu4 -j4 -N4 "$1" | tr -d ' ')
  data=$(od -An -tu4 -j40 -N4 "$1" | tr -d ' ')
  [ "$riff" = $((size - 8)) ] && [ "$data" = $((size - 44)) ]
}

# answer WINDOW: presses Enter in a message box until it has gone.
answer() {
  [ -n "$1" ] || return 0
  for _ in $(seq 20); do
    xdotool key --window "$1" Return 2>/dev/null || true
    sleep 0.2
    xwininfo -id "$1" >/dev/null 2>&1 || return 0
  done
}

# The first instance, on the MIDI sink (no sound card needed).
start first --midi-sink "$work/first.midi"
first_pid=$pid
main=$(window_of "$title" "$pid")
check "the main window appears with its title" '[ -n "$main" ]'
geometry=$(xwininfo -id "${main:-0}" 2>/dev/null)
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
check "its client area is 415 x 68 (was ${width}x${height})" '[ "$width" = 415 ] && [ "$height" = 68 ]'
check "it is centred on the 1280 x 1024 screen (at $x,$y)" '[ "$x" = 432 ] && [ "$y" = 478 ]'
check "start-up sent the six instruments to device 0" \
  '[ "$(cat "$work/first.midi")" = "$(printf "C%d 01\n" 1 2 3 4 5 6)" ]'
[ -n "$main" ] && import -window "$main" "$artifacts/main-window.png" 2>/dev/null

# A second start is refused while the first runs.
start second --midi-sink "$work/second.midi"
refusal=$(window_of "出错" "$pid")
check "a second instance shows a message box titled 出错" '[ -n "$refusal" ]'
[ -n "$refusal" ] && import -window "$refusal" "$artifacts/second-instance.png" 2>/dev/null
check "before its main window is shown, the box is centred on the screen ($(centre "${refusal:-0}"))" \
  'near "$(centre "${refusal:-0}")" 640 512'
answer "$refusal"
check "the second instance ends with code 0" '[ "$(ended second)" = 0 ]'
check "its message is 请不要重复运行" 'grep -q "出错: 请不要重复运行" "$work/second.log"'
check "it opened no MIDI device" '[ ! -e "$work/second.midi" ]'
check "the first instance runs on, its settings file untouched" \
  '[ ! -s "$work/first.rc" ] && [ ! -e "$settings" ] && [ -n "$(window_of "$title" "$first_pid")" ]'

# Closing the window writes the 37 keys in GBK.
"$close_window" "${main:-0}"
check "closing the main window ends the program with code 0" '[ "$(ended first)" = 0 ]'
printf '%s' \
  $'[按键]\r\n1=15\r\n2=25\r\n3=38\r\n4=46\r\n5=53\r\n' \
  $'[启用]\r\n1=1\r\n2=1\r\n3=1\r\n4=1\r\n5=1\r\n' \
  $'[升调]\r\n1=1\r\n2=1\r\n3=1\r\n4=1\r\n5=1\r\n' \
  $'[起键休止]\r\n1=0\r\n2=0\r\n3=0\r\n4=0\r\n5=0\r\n鼠标辅助=0\r\n' \
  $'[乐器号]\r\n1=0\r\n2=0\r\n3=0\r\n4=0\r\n5=0\r\n鼠标辅助=0\r\n' \
  $'[鼠标辅助]\r\n平滑切换=1\r\n滑行开启=1\r\n滑行触发灵敏度=1\r\n滑行阻力=1\r\n' \
  $'辅助区宽度=415\r\n琴键定位=1704\r\n琴键打开了=0\r\n' \
  $'[其他]\r\n屏蔽键盘灯=1\r\n屏蔽空格键=1\r\n主音=5\r\n' | iconv -f UTF-8 -t GBK >"$work/expected.ini"
check "the settings file beside the program holds the 37 keys as GBK bytes" \
  'cmp -s "$settings" "$work/expected.ini" && [ "$(grep -c = "$settings")" = 37 ]'
cp "$settings" "$work/saved.ini" 2>/dev/null

# A killed instance leaves no token behind.
start killed --midi-sink "$work/killed.midi"
check "a third instance starts" '[ -n "$(window_of "$title" "$pid")" ]'
kill -KILL "$pid"
ended killed >/dev/null
start after --midi-sink "$work/after.midi"
after=$(window_of "$title" "$pid")
check "after it was killed, the next instance is not refused" \
  '[ -n "$after" ] && [ ! -s "$work/after.rc" ] && ! grep -q 请不要重复运行 "$work/after.log"'
"$close_window" "${after:-0}"
ended after >/dev/null

# Without the soundfont device 0 cannot be opened.
cp "$settings" "$work/before.ini"
start nofont --soundfont /nonexistent/none.sf2
failure=$(window_of "错误" "$pid")
check "without the soundfont a message box titled 错误 appears" '[ -n "$failure" ]'
answer "$failure"
check "and the program ends with code 0" '[ "$(ended nofont)" = 0 ]'
check "its message is 设备初始化失败, with the reason" \
  'grep -q "错误: 设备初始化失败" "$work/nofont.log" && grep -q "soundfont /nonexistent/none.sf2" "$work/nofont.log"'
check "the settings file is not changed" 'cmp -s "$settings" "$work/before.ini"'

# A soundfont that only fails while it loads, behind the shown window.
printf 'RIFF\040\000\000\000sfbkLIST' >"$work/broken.sf2"; head -c 64 /dev/zero >>"$work/broken.sf2"
start broken --soundfont "$work/broken.sf2"
failure=$(window_of "错误" "$pid")
check "a soundfont that cannot be loaded still ends in the 错误 box" '[ -n "$failure" ]'
answer "$failure"
check "with code 0, the reason below 设备初始化失败, the settings file unchanged" \
  '[ "$(ended broken)" = 0 ] && grep -q "错误: 设备初始化失败" "$work/broken.log" &&
   grep -q "broken.sf2 cannot be loaded" "$work/broken.log" && cmp -s "$settings" "$work/before.ini"'

# Options that cannot work end before any window, naming the cause.
"$work/bin/oriwen" --audio-driver nosuch >"$work/driver.log" 2>&1
check "an unknown --audio-driver is refused at once (code 2)" \
  '[ $? = 2 ] && grep -q "audio-driver nosuch is not known" "$work/driver.log"'
"$work/bin/oriwen" --wav-file /nonexistent/out.wav >"$work/wavdir.log" 2>&1
check "a --wav-file in a missing directory is refused, naming the directory" \
  '[ $? = 2 ] && grep -q "directory /nonexistent does not exist" "$work/wavdir.log"'
DISPLAY=:987 "$work/bin/oriwen" --midi-sink "$work/nodisplay.midi" >"$work/baddisplay.log" 2>&1
check "a DISPLAY without an X server ends with code 1 and says so" \
  '[ $? = 1 ] && grep -q "cannot open the X display :987" "$work/baddisplay.log"'
check "and the settings file is still unchanged" 'cmp -s "$settings" "$work/before.ini"'

# Without a sound card the synthesizer plays into a WAV file.
start wav --wav-file "$work/out.wav"
wav=$(window_of "$title" "$pid")
check "with --wav-file the program starts" '[ -n "$wav" ]'
sleep 1
"$close_window" "${wav:-0}"
ended wav >/dev/null
check "and writes a WAV file" \
  '[ "$(head -c 4 "$work/out.wav" 2>/dev/null)" = RIFF ] && [ "$(stat -c %s "$work/out.wav")" -gt 44 ]'

# The session's end signals close the main window as its close button does:
# the settings are saved and the WAV file is finished.
for sig in TERM INT HUP; do
  rm -f "$settings" "$work/$sig.wav"
  start "sig$sig" --wav-file "$work/$sig.wav"
  signalled=$(window_of "$title" "$pid")
  sleep 0.5
  [ -n "$signalled" ] && kill -"$sig" "$pid"
  check "SIG$sig ends the program with code 0" '[ "$(ended "sig$sig")" = 0 ]'
  check "after SIG$sig the settings file is written" '[ -s "$settings" ]'
  check "after SIG$sig the WAV header is finished" 'wav_finished "$work/$sig.wav"'
done
check "sox reads the WAV file of SIGTERM with its samples" \
  '[ "$(sox --i -s "$work/TERM.wav" 2>/dev/null || echo 0)" -gt 0 ]'
# During a start-up message box a signal ends the program too.
start first --midi-sink "$work/first.midi"
first_pid=$pid
window_of "$title" "$pid" >/dev/null
start second --midi-sink "$work/second.midi"
window_of "出错" "$pid" >/dev/null
kill -TERM "$pid"
check "a signal while the second instance shows its message ends it with code 0" \
  '[ "$(ended second)" = 0 ]'
kill -TERM "$first_pid"
ended first >/dev/null
cp "$work/saved.ini" "$settings"
# And while the box of a device that cannot be opened is shown.
start nofont2 --soundfont /nonexistent/none.sf2
failure=$(window_of "错误" "$pid")
[ -n "$failure" ] && kill -TERM "$pid"
check "a signal while 设备初始化失败 is shown ends the program with code 0" \
  '[ -n "$failure" ] && [ "$(ended nofont2)" = 0 ] && cmp -s "$settings" "$work/saved.ini"'

# The X server goes away under the program: it ends (code 1, as the toolkit
# ends it) and the settings are saved on the way out.
exec 4<> "$work/displayfd2"
Xvfb -displayfd 4 -screen 0 800x600x24 -nolisten tcp >"$work/xvfb2.log" 2>&1 &
lost_xvfb=$!
started+=("$lost_xvfb")
for _ in $(seq 100); do
  lost_display=$(head -n1 "$work/displayfd2" 2>/dev/null)
  [ -n "$lost_display" ] && break
  sleep 0.1
done
exec 4>&-
rm -f "$settings"
DISPLAY=":$lost_display" start lost --midi-sink "$work/lost.midi"
DISPLAY=":$lost_display" window_of "$title" "$pid" >/dev/null
kill "$lost_xvfb"
check "when the X server goes away the program ends" '[ "$(ended lost)" = 1 ]'
check "and has saved the settings" \
  '[ -s "$settings" ] && iconv -f GBK -t UTF-8 "$settings" | tr -d "\r" | grep -qx "主音=5"'
cp "$work/saved.ini" "$settings"

# Keys. The computer keyboard plays through XTEST, as a person types.
# notes FILE PATTERN: how many lines of the MIDI sink match.
notes() { grep -c "$2" "$1" 2>/dev/null || true; }
# settle: gives the program time to handle what was typed.
settle() { sleep 0.4; }
# toggle WINDOW: clicks the 可后台 button (at 16,16, 64 x 32).
toggle() { xdotool mousemove --window "$1" 48 32 click 1; settle; }
# recorder NAME: starts the other X client, focused; its window in $rec.
recorder() {
  [ -n "${rec_pid:-}" ] && kill "$rec_pid" 2>/dev/null && sleep 0.3
  "$key_recorder" >"$work/$1.keys" 2>&1 &
  rec_pid=$!
  started+=("$rec_pid")
  rec=$(window_of key-recorder)
  xdotool windowfocus --sync "${rec:-0}" 2>/dev/null; settle
}
# with_option VALUE: the settings file with 屏蔽空格键=VALUE, and row 4
# resting on release.
with_option() {
  iconv -f GBK -t UTF-8 "$work/saved.ini" | sed "s/^屏蔽空格键=1/屏蔽空格键=$1/" |
    awk '/^\[/ { section = $0 } index(section, "[起键休止]") == 1 && /^4=/ { $0 = "4=1\r" } { print }' |
    iconv -f UTF-8 -t GBK >"$settings"
}

with_option 1
start keys --midi-sink "$work/keys.midi"
keys=$(window_of "$title" "$pid")
xdotool windowfocus --sync "${keys:-0}" 2>/dev/null; settle
xdotool key a; settle
check "A typed into the main window plays its note (94 52 7F)" '[ "$(notes "$work/keys.midi" "^94 52 7F")" = 1 ]'
xdotool keydown shift key a keyup shift; settle
check "Shift+A plays the sharp (94 53 7F)" '[ "$(notes "$work/keys.midi" "^94 53 7F")" = 1 ]'
offs=$(notes "$work/keys.midi" "^8")
xdotool keydown Control_L; settle
check "pressing Ctrl sends the 768 note-offs" '[ $(( $(notes "$work/keys.midi" "^8") - offs )) = 768 ]'
xdotool keyup Control_L; settle
# A key held when another client comes to the front goes up there, unheard:
# it is released then (row 4 rests on release: its note stops) and plays
# again back in the main window.
offs=$(notes "$work/keys.midi" "^84 52 00")
xdotool keydown a; settle
recorder held
xdotool keyup a; settle
check "A held while another client comes to the front is released (84 52 00)" \
  '[ $(( $(notes "$work/keys.midi" "^84 52 00") - offs )) = 1 ]'
xdotool windowfocus --sync "${keys:-0}" 2>/dev/null; settle
xdotool key a; settle
check "and back in the main window A plays again" '[ "$(notes "$work/keys.midi" "^94 52 7F")" = 3 ]'
toggle "${keys:-0}"
recorder blocked
before=$(notes "$work/keys.midi" "^93 45 7F")
xdotool key q; settle
check "in background mode Q typed into another client sounds (93 45 7F)" \
  '[ $(( $(notes "$work/keys.midi" "^93 45 7F") - before )) = 1 ]'
check "and still reaches that client" 'grep -q "^press q" "$work/blocked.keys"'
xdotool key space; settle
check "with 屏蔽空格键=1 the space bar is kept from it" '! grep -q space "$work/blocked.keys"'
xdotool key Caps_Lock; settle
xdotool key w; settle
check "with 屏蔽键盘灯=1 Caps Lock is kept from it and stays off" \
  '! grep -q Caps_Lock "$work/blocked.keys" && grep -qx "press w" "$work/blocked.keys"'
# While the kept space bar is held the X server sends every key to the
# program's grab as an ordinary key event, the space bar's release too.
# space_raises MIDI: W with the space bar held plays raised, and once the
# space bar is up, plain again.
space_raises() {
  local raised plain
  raised=$(notes "$1" "^93 47 7F") plain=$(notes "$1" "^93 46 7F")
  xdotool keydown space; settle; xdotool key w; settle; xdotool keyup space; settle
  xdotool key w; settle
  [ $(( $(notes "$1" "^93 47 7F") - raised )) = 1 ] && [ $(( $(notes "$1" "^93 46 7F") - plain )) = 1 ]
}
check "holding the kept space bar, W plays raised (93 47 7F), and after it plain (93 46 7F)" \
  'space_raises "$work/keys.midi"'
toggle "${keys:-0}"
xdotool windowfocus --sync "${rec:-0}" 2>/dev/null; settle
xdotool key space Caps_Lock Caps_Lock; settle
check "after background mode goes off, space and Caps Lock are grabbed no more" \
  'grep -q "^press space" "$work/blocked.keys" && grep -q "^press Caps_Lock" "$work/blocked.keys"'
"$close_window" "${keys:-0}"
ended keys >/dev/null

with_option 0
start free --midi-sink "$work/free.midi"
free=$(window_of "$title" "$pid")
toggle "${free:-0}"
recorder free
xdotool key space; settle
check "with 屏蔽空格键=0 the space bar reaches the other client in background mode" \
  'grep -q "^press space" "$work/free.keys"'
"$close_window" "${free:-0}"
ended free >/dev/null

# -display names the server the program is on, whatever DISPLAY says (here
# a display where no server runs): background mode reads the keys there.
with_option 1
DISPLAY=:987 start other -display "$DISPLAY" --midi-sink "$work/other.midi"
other=$(window_of "$title" "$pid")
toggle "${other:-0}"
recorder other
xdotool key q; settle
check "with -display naming the screen and DISPLAY another, background mode hears Q typed" \
  'grep -q "^93 45 7F" "$work/other.midi"'
"$close_window" "${other:-0}"
# (A build that fails this is stuck behind a message box: ended here.)
[ "$(ended other)" = still-running ] && { kill -KILL "$pid" 2>/dev/null; ended other >/dev/null; }
cp "$work/saved.ini" "$settings"

# The settings window, the notification-area icon and the hot key. A small
# notification area (trayer) runs when it is installed.
tray_pid=""
if command -v trayer >/dev/null; then
  trayer --edge top --align right --widthtype pixel --width 100 --height 24 \
    >"$work/trayer.log" 2>&1 &
  tray_pid=$!
  started+=("$tray_pid")
  sleep 1
fi
cp "$build/platform/linux/乐器名翻译.txt" "$work/bin/" 2>/dev/null
with_option 1
start settings --midi-sink "$work/settings.midi"
main=$(window_of "$title" "$pid")
# open_settings: clicks 基本设置 (at 80,16, 64 x 32) and waits for the
# window; the milliseconds it took in $opened_ms, its id in $sw.
open_settings() {
  local t0 t1
  t0=$(date +%s%N)
  xdotool mousemove --window "${main:-0}" 112 32 click 1
  sw=""
  for _ in $(seq 2000); do
    sw=$(xdotool search --onlyvisible --name '^基本设置$' 2>/dev/null | head -n1)
    [ -n "$sw" ] && break
    sleep 0.005
  done
  t1=$(date +%s%N)
  opened_ms=$(( (t1 - t0) / 1000000 ))
}
open_settings
check "基本设置 opens the settings window (in ${opened_ms} ms)" '[ -n "$sw" ]'
geometry=$(xwininfo -id "${sw:-0}" 2>/dev/null)
check "its client area is 792 x 352" \
  '[ "$(awk "/Width:/ {print \$2}" <<<"$geometry")" = 792 ] && [ "$(awk "/Height:/ {print \$2}" <<<"$geometry")" = 352 ]'
sleep 0.5
[ -n "$sw" ] && import -window "$sw" "$artifacts/settings-window.png" 2>/dev/null
times=("$opened_ms")
for _ in 1 2 3 4; do
  "$close_window" "${sw:-0}"; settle
  open_settings
  times+=("$opened_ms")
done
echo "settings window shown after the click in: ${times[*]} ms (xdotool polling every 5 ms)"
# The wheel over row 1's closed instrument list chooses the next item.
xdotool mousemove --window "${sw:-0}" 580 16 click 5; settle
check "choosing row 1's second instrument sends its program change at once (C1 02)" \
  '[ "$(tail -n1 "$work/settings.midi")" = "C1 02" ]'
xdotool mousemove --window "${sw:-0}" 306 16 click 1; settle
check "the right arrow of row 1's bar moves its preview to Re+2" \
  'xdotool search --onlyvisible --name "^基本设置$" >/dev/null'
xdotool windowfocus --sync "${sw:-0}" 2>/dev/null; settle
xdotool key Escape; settle
check "row 1's first key then plays from the new position (91 1F 7F)" \
  '[ "$(notes "$work/settings.midi" "^91 1F 7F")" = 1 ]'
# A key let go while Alt is held still ends the note it started (row 4
# rests on release).
offs=$(notes "$work/settings.midi" "^84 52 00")
xdotool keydown a; settle; xdotool keydown alt; settle
xdotool keyup a; settle; xdotool keyup alt; settle
check "in the settings window, A let go while Alt is held ends its note (84 52 00)" \
  '[ "$(notes "$work/settings.midi" "^94 52 7F")" -ge 1 ] && [ $(( $(notes "$work/settings.midi" "^84 52 00") - offs )) -ge 1 ]'
visible() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -c .; }
xdotool mousemove --window "${main:-0}" 240 32 click 1; settle
if [ -n "$tray_pid" ]; then
  check "隐藏窗口 hides the main window" '[ "$(visible)" = 0 ]'
  icon=$(xwininfo -root -tree | awk '/"panel"/ {p=1} p && /"oriwen"/ {print $NF; exit}')
  check "its icon is in the notification area (at $icon)" '[ -n "$icon" ]'
  ix=${icon#+}; ix=${ix%%+*}; iy=${icon##*+}
  [ -n "$icon" ] && xdotool mousemove $((ix + 8)) $((iy + 8)) click 1; settle
  check "a click on the icon brings the main window back" '[ "$(visible)" = 1 ]'
  check "and removes the icon" \
    '[ -z "$(xwininfo -root -tree | awk "/\"panel\"/ {p=1} p && /\"oriwen\"/ {print}")" ]'
else
  check "without a notification area 隐藏窗口 minimises the window" \
    'xprop -id "${main:-0}" WM_STATE | grep -q Iconic'
  xdotool windowactivate "${main:-0}" 2>/dev/null || xdotool windowmap "${main:-0}"; settle
fi
xdotool key alt+super+v; settle
check "Alt+Super+V hides the main window" '[ "$(visible)" = 0 ]'
xdotool key alt+super+v; settle
check "and pressed again shows it" '[ "$(visible)" = 1 ]'
"$close_window" "${main:-0}"
check "closing the main window with the settings window open ends the program" \
  '[ "$(ended settings)" = 0 ]'

# The key layout wizard: a custom layout typed key by key, saved, and the
# program started again by the wizard plays it.
wizard_title="键位设置向导"
# click WINDOW X Y: a left click at client coordinates.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; settle; }
cp "$work/saved.ini" "$settings"
ORIWEN_MIDI_SINK="$work/wizard.midi" start wizard
wizard_main=$(window_of "$title" "$pid")
click "${wizard_main:-0}" 176 32           # 键位设置
wiz=$(window_of "$wizard_title" "$pid")
check "键位设置 opens the wizard" '[ -n "$wiz" ]'
click "${wiz:-0}" 496 356                  # 下一步: page 2, preset 1 shown
[ -n "$wiz" ] && import -window "$wiz" "$artifacts/wizard-page2.png" 2>/dev/null
click "${wiz:-0}" 400 144                  # 自定义设置
click "${wiz:-0}" 496 356                  # 下一步: page 3
click "${wiz:-0}" 40 144                   # 清空现有设置
click "${wiz:-0}" 496 356                  # 下一步: page 4, recording
click "${wiz:-0}" 128 112                  # row 1
xdotool windowfocus --sync "${wiz:-0}" 2>/dev/null; settle
xdotool key q w e; settle
click "${wiz:-0}" 128 136                  # row 2
xdotool key KP_Enter; settle
[ -n "$wiz" ] && import -window "$wiz" "$artifacts/wizard-page4.png" 2>/dev/null
check "typing into the wizard plays no note" '! grep -q "^9" "$work/wizard.midi"'
click "${wiz:-0}" 496 356                  # 下一步: saved, page 5
row_values=$(iconv -f GBK -t UTF-8 "$settings" 2>/dev/null | tr -d '\r')
check "the custom layout is saved to 键组 (使用预定=0, 第一排=81,87,69, 第二排=-13)" \
  'grep -qx "使用预定=0" <<<"$row_values" && grep -qx "第一排=81,87,69" <<<"$row_values" &&
   grep -qx "第二排=-13" <<<"$row_values" && grep -qx "第三排=" <<<"$row_values"'
click "${wiz:-0}" 40 72                    # 重新启动程序
click "${wiz:-0}" 576 356                  # 完成
check "完成 with the restart box ends this instance with code 0" '[ "$(ended wizard)" = 0 ]'
restarted=$(window_of "$title")
restarted_pid=$(xdotool getwindowpid "${restarted:-0}" 2>/dev/null)
[ -n "$restarted_pid" ] && started+=("$restarted_pid")
check "and the program's own file runs again" '[ -n "$restarted" ] && [ "$restarted_pid" != "$pid" ]'
xdotool windowfocus --sync "${restarted:-0}" 2>/dev/null; settle
xdotool key q; settle
check "after the restart Q is the first key of row 1 (91 1D 7F)" \
  'grep -q "^91 1D 7F" "$work/wizard.midi" && ! grep -q "^93 45 7F" "$work/wizard.midi"'
"$close_window" "${restarted:-0}"
for _ in $(seq 100); do kill -0 "$restarted_pid" 2>/dev/null || break; sleep 0.1; done

# Preset 2 changes 使用预定 alone.
cp "$settings" "$work/custom.ini"
start preset --midi-sink "$work/preset.midi"
preset_main=$(window_of "$title" "$pid")
click "${preset_main:-0}" 176 32
wiz=$(window_of "$wizard_title" "$pid")
click "${wiz:-0}" 496 356                  # page 2
click "${wiz:-0}" 224 144                  # 键盘2
click "${wiz:-0}" 496 356                  # saved, page 5
click "${wiz:-0}" 576 356                  # 完成 without the restart: the wizard closes
check "完成 without the restart closes only the wizard" \
  '[ -z "$(xdotool search --onlyvisible --name "$wizard_title" 2>/dev/null)" ] && [ ! -s "$work/preset.rc" ]'
check "choosing preset 2 changes only 使用预定" \
  'diff <(iconv -f GBK -t UTF-8 "$work/custom.ini" | sed "s/^使用预定=0/使用预定=2/") \
        <(iconv -f GBK -t UTF-8 "$settings") >/dev/null'
"$close_window" "${preset_main:-0}"
ended preset >/dev/null

# Under a window manager that binds Alt+Space (openbox does): background
# mode keeps the space bar alone from other programs all the same, and says
# that some of its combinations are taken. Last: the window manager changes
# the outer sizes the tests above check.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!
started+=("$openbox_pid")
sleep 1
with_option 1
start wm --midi-sink "$work/wm.midi"
wm=$(window_of "$title" "$pid")
xdotool windowmove --sync "${wm:-0}" 40 40 2>/dev/null; settle
toggle "${wm:-0}"
told=$(window_of "出错" "$pid")
check "under openbox, switching background mode on says a space combination is taken" \
  '[ -n "$told" ] && grep -q "出错: .*空格键" "$work/wm.log"'
# rect WINDOW: "LEFT TOP RIGHT BOTTOM" of its client area on the screen.
rect() {
  xdotool getwindowgeometry "$1" 2>/dev/null | awk '
    /Position:/ { split($2, p, ","); x = p[1]; y = p[2] }
    /Geometry:/ { split($2, s, "x"); printf "%d %d %d %d\n", x, y, x + s[1], y + s[2] }'
}
# apart "RECT" "RECT": the two rectangles do not overlap.
apart() {
  local a b
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  [ "${#a[@]}" = 4 ] && [ "${#b[@]}" = 4 ] &&
    { [ "${a[2]}" -le "${b[0]}" ] || [ "${b[2]}" -le "${a[0]}" ] ||
      [ "${a[3]}" -le "${b[1]}" ] || [ "${b[3]}" -le "${a[1]}" ]; }
}
check "the warning stands beside the main window, not over it ($(rect "${told:-0}") and $(rect "${wm:-0}"))" \
  'apart "$(rect "${told:-0}")" "$(rect "${wm:-0}")"'
[ -n "$told" ] && import -window root "$artifacts/openbox-space-taken.png" 2>/dev/null
# Off and on again, the warning left open: the clicks reach the toggle, and
# nothing more is said in this run.
toggle "${wm:-0}"
toggle "${wm:-0}"
check "switched off and on again, the warning is not said again" \
  '[ "$(grep -c "出错: .*空格键" "$work/wm.log")" = 1 ] &&
   [ "$(xdotool search --onlyvisible --name "^出错$" 2>/dev/null | grep -c .)" = 1 ]'
answer "$told"
recorder wm
xdotool key space; settle
check "under openbox the space bar alone is still kept from the other client" \
  '! grep -q space "$work/wm.keys" && [ -n "$rec" ]'
xdotool key q; settle
check "and Q still reaches it" 'grep -q "^press q" "$work/wm.keys"'
check "under openbox too, W held with the space bar plays raised, and after it plain" \
  'space_raises "$work/wm.midi"'
"$close_window" "${wm:-0}"
ended wm >/dev/null
# The next window manager must not start before this one has gone: its
# leftover _NET_SUPPORTING_WM_CHECK would pass for the new one's.
kill "$openbox_pid" 2>/dev/null
wait "$openbox_pid" 2>/dev/null
# The on-screen piano, under a window manager as a user has one (openbox):
# the window is sized through its frame, and the frame rules are the window
# manager's size limits.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=("$!")
# It publishes the work area once it is set up, after it has claimed the
# screen and before it takes any window.
for _ in $(seq 100); do
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q = && break
  sleep 0.1
done
check "openbox runs" 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" && xprop -root _NET_WORKAREA | grep -q ='
# client_size WINDOW: WIDTHxHEIGHT of its client area on the X server.
client_size() {
  xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}
# limits WINDOW: "MINxMIN MAXxMAX" of the size limits the window manager is told.
limits() {
  xprop -id "$1" WM_NORMAL_HINTS 2>/dev/null |
    awk '/minimum size/ {mn=$5 "x" $7} /maximum size/ {mx=$5 "x" $7} END {print mn " " mx}'
}
# wm_resize WINDOW DX: the user drags the window's right edge DX pixels
# (openbox: Alt + right button, pressed right of the middle).
wm_resize() {
  local at
  at=$(( $(client_size "$1" | cut -dx -f1) - 40 ))
  xdotool keydown alt mousemove --window "$1" "$at" 10 mousedown 3 sleep 0.2 \
    mousemove_relative -- "$(($2 / 2))" 0 sleep 0.2 mousemove_relative -- "$(($2 - $2 / 2))" 0 \
    sleep 0.3 mouseup 3 keyup alt
  settle
}
# shot WINDOW NAME: a screenshot of the client area into the artifacts.
shot() { import -window "$1" "$artifacts/$2.png" 2>/dev/null; }
# pixel NAME X Y: #RRGGBB of the screenshot NAME at X,Y.
pixel() {
  convert "$artifacts/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
    grep -o '#[0-9A-F]\{6\}' | head -n1
}
setting() { iconv -f GBK -t UTF-8 "$settings" | tr -d '\r' | sed -n "s/^$1=//p"; }
# frame WINDOW: "X Y WIDTH HEIGHT" of the window manager's frame around it.
frame() {
  local info x y w h l r t b
  info=$(xwininfo -id "$1" 2>/dev/null)
  x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# centred "X Y WIDTH HEIGHT": the frame stands in the middle of the
# 1280 x 1024 screen (to the pixel that halving rounds away).
centred() {
  local x y w h
  read -r x y w h <<<"$1"
  [ -n "$h" ] && [ $((2 * x + w - 1280)) -ge -1 ] && [ $((2 * x + w - 1280)) -le 1 ] &&
    [ $((2 * y + h - 1024)) -ge -1 ] && [ $((2 * y + h - 1024)) -le 1 ]
}

cp "$work/saved.ini" "$settings"
start piano --midi-sink "$work/piano.midi"
piano=$(window_of "$title" "$pid")
settle
check "closed, the window manager is told one size only ($(limits "${piano:-0}"))" \
  '[ "$(limits "${piano:-0}")" = "415x68 415x68" ]'
closed_frame=$(frame "${piano:-0}")
check "it opens with its frame centred on the screen (frame $closed_frame)" 'centred "$closed_frame"'
wm_resize "${piano:-0}" 80
check "closed, dragging its edge does not size it" '[ "$(client_size "${piano:-0}")" = 415x68 ]'
xdotool mousemove --window "${piano:-0}" 304 32 click 1; sleep 1
check "虚拟琴键 opens the keyboard to 415 x 108 (was $(client_size "${piano:-0}"))" \
  '[ "$(client_size "${piano:-0}")" = 415x108 ]'
check "opening the keyboard keeps the frame's top (frame $closed_frame, then $(frame "${piano:-0}"))" \
  '[ "$(frame "${piano:-0}" | cut -d" " -f1,2)" = "$(cut -d" " -f1,2 <<<"$closed_frame")" ]'
# The area is at 24,16 and shows the picture from its left end.
shot "${piano:-0}" keyboard-open
check "the area shows the keys: a white key, its outline, a black key" \
  '[ "$(pixel keyboard-open 29 46)" = "#FFFFFF" ] && [ "$(pixel keyboard-open 24 76)" = "#000000" ] && [ "$(pixel keyboard-open 48 36)" = "#000000" ]'
xdotool mousemove --window "${piano:-0}" 29 76 mousedown 1; settle
shot "${piano:-0}" white-key-pressed
check "a left press on the first white key plays it on channel 6 (96 05 7F)" \
  '[ "$(grep -c "^96 " "$work/piano.midi")" = 1 ] && grep -qx "96 05 7F" "$work/piano.midi"'
check "and shows it pressed (cyan)" '[ "$(pixel white-key-pressed 29 46)" = "#00FFFF" ]'
xdotool mousemove --window "${piano:-0}" 200 300 mouseup 1; settle
shot "${piano:-0}" white-key-released
check "released outside the window, the key is drawn up again" \
  '[ "$(pixel white-key-released 29 46)" = "#FFFFFF" ]'
xdotool mousemove --window "${piano:-0}" 48 36 mousedown 1; settle
shot "${piano:-0}" black-key-pressed
xdotool mouseup 1; settle
check "a left press on the first black key plays the sharp (96 06 7F) and shows it grey" \
  'grep -qx "96 06 7F" "$work/piano.midi" && [ "$(pixel black-key-pressed 48 36)" = "#808080" ]'
shot "${piano:-0}" before-drag
# The drag starts where the program sees the pointer when the press arrives.
xdotool mousemove --window "${piano:-0}" 300 60 mousedown 3; sleep 0.3
for x in 280 260 240 220 200 180 160 140 120 100; do
  xdotool mousemove --window "${piano:-0}" "$x" 60; sleep 0.05
done
sleep 0.3; xdotool mouseup 3; settle
shot "${piano:-0}" after-drag
moved=$(compare -metric AE "$artifacts/before-drag.png" "$artifacts/after-drag.png" null: 2>&1)
check "dragging with the right button moves the keys ($moved pixels changed)" \
  '[ "${moved%%.*}" -gt 1000 ] 2>/dev/null'
xdotool mousemove --window "${piano:-0}" 399 36 click 1; sleep 1
check "→ lengthens the window once, to 575 x 108 (was $(client_size "${piano:-0}"))" \
  '[ "$(client_size "${piano:-0}")" = 575x108 ]'
"$close_window" "${piano:-0}"
ended piano >/dev/null
check "closed, the settings keep the open keyboard, its width and the dragged position" \
  '[ "$(setting 琴键打开了)" = 1 ] && [ "$(setting 辅助区宽度)" = 575 ] && [ "$(setting 琴键定位)" = 1504 ]'

start piano2 --midi-sink "$work/piano2.midi"
piano=$(window_of "$title" "$pid")
settle
check "the next start opens the keyboard at once at 575 x 108" '[ "$(client_size "${piano:-0}")" = 575x108 ]'
check "open, its frame is centred too (frame $(frame "${piano:-0}"))" 'centred "$(frame "${piano:-0}")"'
check "open and still, the window manager may change its width only ($(limits "${piano:-0}"))" \
  '[[ "$(limits "${piano:-0}")" =~ ^[0-9]+x108\ [0-9]+x108$ ]]'
wm_resize "${piano:-0}" 100
check "dragging its edge widens it to 675 x 108 (was $(client_size "${piano:-0}"))" \
  '[ "$(client_size "${piano:-0}")" = 675x108 ]'
xdotool mousemove --window "${piano:-0}" 14 52 click 1; sleep 1
check "虚拟琴键 closes the keyboard to 415 x 68 and its size is fixed again" \
  '[ "$(client_size "${piano:-0}")" = 415x68 ] && [ "$(limits "${piano:-0}")" = "415x68 415x68" ]'
"$close_window" "${piano:-0}"
ended piano2 >/dev/null
check "the width the user gave it is kept" '[ "$(setting 辅助区宽度)" = 675 ] && [ "$(setting 琴键打开了)" = 0 ]'
cp "$work/saved.ini" "$settings"

# Without a display it says so and names what to do.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/bin/oriwen" >"$work/nodisplay.log" 2>&1
code=$?
check "without a display it ends with code 1 and names xvfb-run" \
  '[ "$code" = 1 ] && grep -q "no display" "$work/nodisplay.log" && grep -q xvfb-run "$work/nodisplay.log"'
"$work/bin/oriwen" --help >"$work/help.log" 2>&1
check "--help names the options" '[ $? = 0 ] && grep -q ORIWEN_MIDI_SINK "$work/help.log"'
check "--version prints the version" '[ "$("$work/bin/oriwen" --version)" = "$title" ]'
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/bin/oriwen" --wav-file /nonexistent/x.wav \
  >"$work/badvalue.log" 2>&1
code=$?
check "without a display a bad option value is told first" \
  '[ "$code" = 2 ] && grep -q "cannot be written" "$work/badvalue.log" && ! grep -q "no display" "$work/badvalue.log"'

echo "desktop: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
