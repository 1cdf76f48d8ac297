#!/usr/bin/env bash
# End-to-end tests of Oriwen.exe under Wine: e2e.sh CASE EXE PROBE ARTIFACTS
# Runs in the environment of scripts/test-win32.sh (DISPLAY, WINEPREFIX,
# ORIWEN_LOCPATH). Each case starts the real program in a program directory
# of its own and checks what it did: its windows, message boxes, the MIDI
# sink file and the settings file.
set -euo pipefail
case_name=$1
exe=$2
probe=$3
artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

title="Oriwen电子琴 2.4"
work="$artifacts/../wine-cases/$case_name"
rm -rf "$work"
# A program directory with CJK characters and a space in its name.
dir="$work/程序 目录"
mkdir -p "$dir" "$artifacts"
cp "$exe" "$dir/Oriwen.exe"
settings="$dir/电子琴设置.ini"
sink="$work/midi-sink.txt"
log="$work/wine.log"
pids=()

fail() {
  echo "FAIL [$case_name]: $*" >&2
  exit 1
}

cleanup() {
  local pid
  for pid in "${pids[@]+"${pids[@]}"}"; do
    kill "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

windows_path() {  # the Unix path as Wine's drive Z: sees it
  local p=$1
  echo "Z:${p//\//\\}"
}

# start_program [sink]: starts the program in the background; its process id
# is in $started. It runs in the locale $program_locale (the Chinese one
# unless a case says otherwise).
program_locale=zh_CN.UTF-8
extra_sinks=()  # further sink files, standing in for MIDI devices 1, 2, ...
start_program() {
  local sinkPath="" extra
  if [ "${1:-}" = sink ]; then
    sinkPath=$(windows_path "$sink")
    for extra in "${extra_sinks[@]+"${extra_sinks[@]}"}"; do sinkPath+=";$(windows_path "$extra")"; done
  fi
  # env and wine exec in turn: $! is the program's own process.
  if [ -n "$sinkPath" ]; then
    env ORIWEN_MIDI_SINK="$sinkPath" LC_ALL="$program_locale" LOCPATH="$ORIWEN_LOCPATH" \
      wine "$dir/Oriwen.exe" >>"$log" 2>&1 &
  else
    env -u ORIWEN_MIDI_SINK LC_ALL="$program_locale" LOCPATH="$ORIWEN_LOCPATH" \
      wine "$dir/Oriwen.exe" >>"$log" 2>&1 &
  fi
  started=$!
  pids+=("$started")
}

# Repeats a probe command until it finds its window (30 s at most) and
# prints what the probe printed.
probe_until() {
  local i out
  for i in $(seq 1 120); do
    # The probe's console output ends its lines with CR LF.
    if out=$(wine_run "$probe" "$@" 2>/dev/null | tr -d '\r') && [ -n "$out" ]; then
      echo "$out"
      return 0
    fi
    sleep 0.25
  done
  return 1
}

# wait_exit PID: waits for a started program (30 s at most) and puts its
# exit code in $exit_code.
wait_exit() {
  local pid=$1 i
  for i in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end"
  exit_code=0
  wait "$pid" || exit_code=$?
}

running() { kill -0 "$1" 2>/dev/null; }

expected_sink_lines() {
  printf 'C%d 01\n' 1 2 3 4 5 6
}

sink_lines() { tr -d '\r' <"$sink"; }

# The 37 keys written at the close of a program started without a file, as
# GBK bytes (the same bytes the headless settings tests expect).
expected_settings() {
  printf '%s\r\n' \
    '[按键]' 1=15 2=25 3=38 4=46 5=53 \
    '[启用]' 1=1 2=1 3=1 4=1 5=1 \
    '[升调]' 1=1 2=1 3=1 4=1 5=1 \
    '[起键休止]' 1=0 2=0 3=0 4=0 5=0 鼠标辅助=0 \
    '[乐器号]' 1=0 2=0 3=0 4=0 5=0 鼠标辅助=0 \
    '[鼠标辅助]' 平滑切换=1 滑行开启=1 滑行触发灵敏度=1 滑行阻力=1 辅助区宽度=415 \
    琴键定位=1704 琴键打开了=0 \
    '[其他]' 屏蔽键盘灯=1 屏蔽空格键=1 主音=5 | iconv -f UTF-8 -t GBK
}

close_and_expect_exit0() {
  local pid=$1
  wine_run "$probe" close "$title" || fail "no main window to close"
  wait_exit "$pid"
  [ "$exit_code" = 0 ] || fail "exit code $exit_code after closing the window"
}

# wait_for FILE COUNT: waits (10 s at most) until FILE holds COUNT lines.
wait_for() {
  local file=$1 count=$2 i
  for i in $(seq 1 200); do
    [ -e "$file" ] && [ "$(tr -d '\r' <"$file" | grep -c .)" -ge "$count" ] && return 0
    sleep 0.05
  done
  return 1
}

# Focuses a window the way a click on it would: the X server's input focus,
# which Wine follows by activating the window; keys typed before Wine has
# done so would go to the window that was active.
focus_window() {
  local xid
  xid=$(xdotool search --name "^$1\$" | head -1)
  [ -n "$xid" ] || fail "no X window titled $1"
  xdotool windowfocus --sync "$xid"
  probe_until front "$1" >/dev/null || fail "$1 did not come to the front"
}

# The first key row holds A, S, main Enter and keypad Enter; releasing a key
# of that row silences its note. A release that reached the note engine
# twice (the hook passing it on to the main window) would silence it twice.
write_key_settings() {
  printf '%s\r\n' '[键组]' 使用预定=0 第一排=65,83,13,-13 '[起键休止]' 1=1 |
    iconv -f UTF-8 -t GBK >"$settings"
}

# The 768 note-offs of every note on the six channels, note by note.
all_notes_off() {
  local channel note
  for note in $(seq 0 127); do
    for channel in 1 2 3 4 5 6; do printf '8%X %02X 00\n' "$channel" "$note"; done
  done
}

# darkest SHOT WxH+X+Y: the darkest grey level (0-255) in that part of a
# screenshot. Text drawn as enabled is black; a disabled static control's
# text is the system's grey (109 under Wine), never darker.
darkest() {
  convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:int(minima*255)]' info:
}

# text_rows SHOT: the rows of text in a screenshot of a menu, top to bottom,
# one "TOP BOTTOM" line each (pixels from the shot's top): the runs of lines
# that hold ink, inside the menu's border. A separator (a line or two of
# grey) is no row.
text_rows() {
  convert "$1" -shave 4x4 -colorspace gray -depth 8 txt:- | awk -F'[,: ]+' '
    NR > 1 { v = $NF; gsub(/[^0-9]/, "", v); if (!($2 in m) || v + 0 < m[$2]) m[$2] = v + 0
             if ($2 > last) last = $2 }
    END {
      top = -1
      for (y = 0; y <= last + 3; y++) {
        ink = (y in m) && m[y] < 192
        if (ink && top < 0) top = y
        if (ink) bottom = y
        if (!ink && top >= 0 && y - bottom > 2) {
          if (bottom - top >= 3) print top + 4, bottom + 4
          top = -1
        }
      }
    }'
}

keylog_title="按键记录"
keylog_lines() { grep -oE '(down|up) [0-9]+' "$work/keylog.txt" || true; }

# Clicks the background toggle and waits until it shows STATE (0 or 1).
click_background_toggle() {
  local state=$1 i
  wine_run "$probe" click "$title" 可后台 >/dev/null || fail "no toggle 可后台"
  for i in $(seq 1 100); do
    [ "$(wine_run "$probe" checked "$title" 可后台 2>/dev/null | tr -d '\r')" = "$state" ] && return 0
    sleep 0.05
  done
  fail "the toggle did not become $state"
}

case "$case_name" in
  conformance)
    # EXE is the conformance program: the shells' suite on this shell.
    wine_run "$exe" >"$work/conformance.txt" 2>>"$log" || {
      tr -d '\r' <"$work/conformance.txt" >&2
      fail "the Windows shell does not conform"
    }
    tr -d '\r' <"$work/conformance.txt"
    ;;

  text-fit)
    # EXE measures every text of the program's windows in its control's font.
    translations="$(dirname "$exe")/../乐器名翻译.txt"
    [ -f "$translations" ] && cp "$translations" "$dir/"
    env ORIWEN_MIDI_SINK="$(windows_path "$sink")" LC_ALL=zh_CN.UTF-8 LOCPATH="$ORIWEN_LOCPATH" \
      wine "$dir/Oriwen.exe" >"$work/text-fit.txt" 2>>"$log" || {
      tr -d '\r' <"$work/text-fit.txt" >&2
      fail "a text does not fit its control"
    }
    tr -d '\r' <"$work/text-fit.txt"
    ;;

  main-window)
    start_program sink
    pid=$started
    geometry=$(probe_until window "$title") || fail "the main window did not appear"
    echo "window: $geometry"
    read -r _ left top right bottom _ cw ch _ sw sh <<<"$geometry"
    [ "$cw $ch" = "415 68" ] || fail "client area is ${cw}x$ch, not 415x68"
    width=$((right - left))
    height=$((bottom - top))
    [ "$left" = $(((sw - width) / 2)) ] || fail "left $left is not centred on a $sw screen"
    [ "$top" = $(((sh - height) / 2)) ] || fail "top $top is not centred on a $sh screen"
    # The X server sees the same window, with its title, where Windows says.
    xid=$(xdotool search --name "^$title\$" | head -1)
    [ -n "$xid" ] || fail "no X window titled $title"
    x11=$(xwininfo -id "$xid")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$x11")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$x11")
    w=$(awk '/Width:/ {print $2}' <<<"$x11")
    h=$(awk '/Height:/ {print $2}' <<<"$x11")
    echo "X window: ${w}x$h+$x+$y"
    [ "$x $y $w $h" = "$left $top $width $height" ] || fail "X window ${w}x$h+$x+$y differs"
    sleep 0.5  # let it paint
    shot="$artifacts/main-window.png"
    import -window root -crop "${width}x$height+$left+$top" +repage "$shot"
    colours=$(convert "$shot" -format %k info:)
    echo "screenshot: $shot ($colours colours)"
    [ "$colours" -gt 8 ] || fail "the screenshot looks empty ($colours colours)"
    close_and_expect_exit0 "$pid"
    ;;

  toggle-focus)
    # Clicked with the mouse, a command button keeps no keyboard focus: the
    # space bar (the sharp key) then cannot switch background mode.
    start_program sink
    pid=$started
    geometry=$(probe_until window "$title") || fail "the main window did not appear"
    read -r _ left top right bottom _ cw ch _ <<<"$geometry"
    border=$(((right - left - cw) / 2))
    cx=$((left + border))
    cy=$((bottom - border - ch))
    wine_run "$probe" front "$title" >/dev/null || fail "the main window cannot come to the front"
    for state in 1 0; do
      xdotool mousemove $((cx + 48)) $((cy + 32)) click 1
      for _ in $(seq 1 100); do
        [ "$(wine_run "$probe" checked "$title" 可后台 2>/dev/null | tr -d '\r')" = "$state" ] && break
        sleep 0.05
      done
      [ "$(wine_run "$probe" checked "$title" 可后台 | tr -d '\r')" = "$state" ] ||
        fail "a click did not make 可后台 $state"
    done
    xdotool key space
    sleep 0.5
    [ "$(wine_run "$probe" checked "$title" 可后台 | tr -d '\r')" = 0 ] ||
      fail "the space bar switched background mode on"
    close_and_expect_exit0 "$pid"
    ;;

  end-session)
    # At log-off the settings are saved as when the window is destroyed.
    rm -f "$settings"
    start_program sink
    pid=$started
    probe_until window "$title" >/dev/null || fail "the main window did not appear"
    answer=$(wine_run "$probe" endsession "$title" | tr -d '\r')
    [ "$answer" = "query 1" ] || fail "the program answered the end of the session: $answer"
    wait_exit "$pid"
    [ "$exit_code" = 0 ] || fail "exit code $exit_code after the session ended"
    cmp -s "$settings" <(expected_settings) || fail "the settings were not saved at log-off"
    ;;

  other-code-page)
    # A system whose ANSI code page is not 936: the texts still read right,
    # the settings file is still GBK.
    program_locale=C.UTF-8
    rm -f "$settings"
    start_program sink
    pid=$started
    geometry=$(probe_until window "$title") || fail "no window titled $title under $program_locale"
    [ "$(wine_run "$probe" checked "$title" 可后台 | tr -d '\r')" = 0 ] ||
      fail "no button captioned 可后台 under $program_locale"
    xdotool search --name "^$title\$" >/dev/null || fail "the X window is not titled $title"
    read -r _ left top right bottom _ <<<"$geometry"
    sleep 0.5  # let it paint
    shot="$artifacts/other-code-page.png"
    import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$shot"
    echo "screenshot: $shot"
    close_and_expect_exit0 "$pid"
    cmp -s "$settings" <(expected_settings) || fail "the settings file is not the GBK bytes"
    # The settings window's row previews (row 2 holds 退格, row 5 ＜ and ＞)
    # look the same under both code pages: their Chinese key names are not
    # turned into question marks on the way to the screen.
    preview_shot() {  # preview_shot LOCALE: the five previews into $artifacts/previews-LOCALE.png
      local ox oy
      program_locale=$1
      start_program sink
      pid=$started
      probe_until window "$title" >/dev/null || fail "the main window did not appear under $1"
      wine_run "$probe" click "$title" 基本设置 >/dev/null || fail "no button 基本设置 under $1"
      read -r _ ox oy < <(probe_until origin 基本设置) || fail "no settings window under $1"
      sleep 0.5  # let it paint
      import -window root -crop "760x120+$((ox + 24))+$((oy + 208))" +repage \
        "$artifacts/previews-$1.png"
      close_and_expect_exit0 "$pid"
    }
    preview_shot zh_CN.UTF-8
    preview_shot C.UTF-8
    differ=$(compare -metric AE "$artifacts/previews-zh_CN.UTF-8.png" \
      "$artifacts/previews-C.UTF-8.png" null: 2>&1 || true)
    [ "$differ" = 0 ] || fail "the previews differ under C.UTF-8 in $differ pixels"
    ;;

  settings-window)
    # The settings window: opened by 基本设置, an instrument and row 1's bar
    # changed and played; then hidden and shown by 隐藏窗口 and the hot key.
    cp "$(dirname "$exe")/乐器名翻译.txt" "$dir/"
    start_program sink
    pid=$started
    probe_until window "$title" >/dev/null || fail "the main window did not appear"
    wait_for "$sink" 6 || fail "no instruments were sent"
    wine_run "$probe" click "$title" 基本设置 >/dev/null || fail "no button 基本设置"
    geometry=$(probe_until window 基本设置) || fail "the settings window did not appear"
    echo "settings window: $geometry"
    read -r _ left top right bottom _ cw ch _ _ _ <<<"$geometry"
    [ "$cw $ch" = "792 352" ] || fail "client area is ${cw}x$ch, not 792x352"
    width=$((right - left))
    height=$((bottom - top))
    border=$(((width - cw) / 2))
    cx=$((left + border))
    cy=$((top + height - ch - border))
    sleep 0.5  # let it paint
    shot="$artifacts/settings-window.png"
    import -window root -crop "${width}x$height+$left+$top" +repage "$shot"
    echo "screenshot: $shot"
    # The rows' previews are plain black text, though presses go through them.
    level=$(darkest "$shot" "760x96+$((border + 24))+$((height - ch - border + 208))")
    [ "$level" -lt 64 ] || fail "the previews are drawn grey (darkest level $level)"
    # Row 1's instrument list: opened and closed by two clicks, then the
    # arrow key chooses the next item.
    xdotool mousemove $((cx + 580)) $((cy + 16)) click 1
    sleep 0.3
    xdotool click 1
    sleep 0.3
    xdotool key Down
    wait_for "$sink" 7 || fail "choosing an instrument sent nothing"
    [ "$(sink_lines | tail -n1)" = "C1 02" ] || fail "the choice sent $(sink_lines | tail -n1)"
    # The right arrow of row 1's bar, then row 1's first key (Esc).
    xdotool mousemove $((cx + 306)) $((cy + 16)) click 1
    sleep 0.3
    focus_window 基本设置
    xdotool key Escape
    wait_for "$sink" 8 || fail "Esc played nothing"
    [ "$(sink_lines | tail -n1)" = "91 1F 7F" ] || fail "Esc played $(sink_lines | tail -n1)"
    visible() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -c . || true; }
    wine_run "$probe" click "$title" 隐藏窗口 >/dev/null || fail "no button 隐藏窗口"
    sleep 0.5
    [ "$(visible)" = 0 ] || fail "隐藏窗口 left the main window visible"
    focus_window 基本设置
    xdotool key alt+super+v
    sleep 0.5
    [ "$(visible)" = 1 ] || fail "the hot key did not show the main window"
    focus_window "$title"
    xdotool key alt+super+v
    sleep 0.5
    [ "$(visible)" = 0 ] || fail "the hot key did not hide the main window"
    focus_window 基本设置
    xdotool key alt+super+v
    sleep 0.5
    [ "$(visible)" = 1 ] || fail "the hot key did not show the main window again"
    close_and_expect_exit0 "$pid"
    ;;

  second-instance)
    # A settings file of the user's, to see that the refused start leaves it.
    printf '%s\r\n' '; 我的设置' '[其他]' 主音=3 | iconv -f UTF-8 -t GBK >"$settings"
    start_program sink
    first=$started
    probe_until window "$title" >/dev/null || fail "the first instance did not appear"
    cp "$settings" "$work/settings-before"
    start_program sink
    second=$started
    box=$(probe_until msgbox "出错") || fail "no message box titled 出错"
    echo "message box: $box"
    [ "$box" = "text 请不要重复运行 icon shown" ] || fail "message box shows: $box"
    wait_exit "$second"
    [ "$exit_code" = 0 ] || fail "the second instance ended with code $exit_code"
    cmp -s "$settings" "$work/settings-before" || fail "the settings file changed"
    [ "$(sink_lines)" = "$(expected_sink_lines)" ] || fail "the second instance sent MIDI"
    running "$first" || fail "the first instance ended"
    wine_run "$probe" window "$title" >/dev/null || fail "the first instance lost its window"
    close_and_expect_exit0 "$first"
    # The first instance saves as usual and keeps the user's comment.
    iconv -f GBK -t UTF-8 "$settings" | grep -q '^; 我的设置' || fail "the comment was lost"
    iconv -f GBK -t UTF-8 "$settings" | grep -q '^主音=3' || fail "the tonic was not kept"
    ;;

  no-midi-device)
    start_program
    pid=$started
    box=$(probe_until msgbox "错误") || fail "no message box titled 错误"
    echo "message box: $box"
    [ "$box" = "text 设备初始化失败 icon shown" ] || fail "message box shows: $box"
    wait_exit "$pid"
    [ "$exit_code" = 0 ] || fail "ended with code $exit_code"
    [ ! -e "$settings" ] || fail "the settings file was created"
    ;;

  sink-and-save)
    start_program sink
    pid=$started
    probe_until window "$title" >/dev/null || fail "the main window did not appear"
    [ "$(sink_lines)" = "$(expected_sink_lines)" ] || fail "sink holds: $(sink_lines)"
    [ ! -e "$settings" ] || fail "the settings file exists before the close"
    close_and_expect_exit0 "$pid"
    expected_settings >"$work/expected.ini"
    cmp "$settings" "$work/expected.ini" || fail "the settings file differs from the 37 keys"
    [ "$(sink_lines)" = "$(expected_sink_lines)" ] || fail "closing sent MIDI"
    ;;

  keys-foreground)
    write_key_settings
    start_program sink
    pid=$started
    probe_until window "$title" >/dev/null || fail "the main window did not appear"
    wait_for "$sink" 6 || fail "no instruments were sent"
    focus_window "$title"
    xdotool key a shift+a Return KP_Enter
    xdotool keydown Control_L
    wait_for "$sink" $((6 + 11 + 768)) || fail "sink holds: $(sink_lines | head -30)"
    xdotool keyup Control_L
    {
      expected_sink_lines
      # A, then Shift+A (the sharp); each release silences the note and its
      # sharp once: the thread hook kept both press and release from the window.
      printf '%s\n' '91 1D 7F' '81 1D 00' '81 1E 00' '91 1E 7F' '81 1D 00' '81 1E 00'
      # Main Enter and keypad Enter are different keys of the row.
      printf '%s\n' '91 21 7F' '81 21 00' '91 22 7F' '81 22 00' '81 23 00'
      # Ctrl silences everything on its press and again on its release.
      all_notes_off
      all_notes_off
    } >"$work/expected-sink.txt"
    wait_for "$sink" "$(grep -c . "$work/expected-sink.txt")" || fail "the Ctrl release sent nothing"
    diff <(sink_lines) "$work/expected-sink.txt" >"$work/sink.diff" ||
      fail "sink differs: $(head -20 "$work/sink.diff")"
    close_and_expect_exit0 "$pid"
    ;;

  keys-background)
    # Once with the space bar kept from other programs (屏蔽空格键=1), once
    # without; the program is started anew for each.
    for block in 1 0; do
      write_key_settings
      printf '%s\r\n' '[其他]' "屏蔽空格键=$block" | iconv -f UTF-8 -t GBK >>"$settings"
      : >"$sink"
      start_program sink
      pid=$started
      probe_until window "$title" >/dev/null || fail "the main window did not appear"
      wait_for "$sink" 6 || fail "no instruments were sent"
      # A second program's window, which prints the keys it receives.
      # env and wine exec in turn, so that the cleanup ends the probe itself.
      env LC_ALL=zh_CN.UTF-8 LOCPATH="$ORIWEN_LOCPATH" \
        wine "$probe" keylog "$keylog_title" >"$work/keylog.txt" 2>/dev/null &
      keylog=$!
      pids+=("$keylog")
      wait_for "$work/keylog.txt" 1 || fail "the key log window did not start"
      click_background_toggle 1
      focus_window "$keylog_title"
      # Row keys sound and still reach the window in front; the right Shift
      # raises (xte: xdotool presses the left Shift for Shift_R). A last
      # row key shows that everything before it has been delivered.
      xdotool key a
      xte 'keydown Shift_R' 'key a' 'keyup Shift_R'
      xdotool key space s
      {
        printf '%s\n' 'down 65' 'up 65' 'down 16' 'down 65' 'up 65' 'up 16'
        [ "$block" = 0 ] && printf '%s\n' 'down 32' 'up 32'
        printf '%s\n' 'down 83' 'up 83'
      } >"$work/expected-keylog.txt"
      lines=$(grep -c . "$work/expected-keylog.txt")
      for _ in $(seq 1 200); do
        [ "$(keylog_lines | wc -l)" -ge "$lines" ] && break
        sleep 0.05
      done
      diff <(keylog_lines) "$work/expected-keylog.txt" >"$work/keylog.diff" ||
        fail "屏蔽空格键=$block: the window received other keys: $(cat "$work/keylog.diff")"
      {
        expected_sink_lines
        printf '%s\n' '91 1D 7F' '81 1D 00' '81 1E 00' '91 1E 7F' '81 1D 00' '81 1E 00'
        # S, raised while the space bar is down; released after it.
        printf '%s\n' '91 1F 7F' '81 1F 00' '81 20 00'
      } >"$work/expected-sink.txt"
      wait_for "$sink" "$(grep -c . "$work/expected-sink.txt")" || true
      diff <(sink_lines) "$work/expected-sink.txt" >"$work/sink.diff" ||
        fail "屏蔽空格键=$block: sink differs: $(head -20 "$work/sink.diff")"
      # Background mode off: a row key typed into the other window is its own.
      click_background_toggle 0
      focus_window "$keylog_title"
      xdotool key a
      printf '%s\n' 'down 65' 'up 65' >>"$work/expected-keylog.txt"
      for _ in $(seq 1 200); do
        [ "$(keylog_lines | wc -l)" -ge $((lines + 2)) ] && break
        sleep 0.05
      done
      diff <(keylog_lines) "$work/expected-keylog.txt" >"$work/keylog.diff" ||
        fail "background mode off: the window received other keys: $(cat "$work/keylog.diff")"
      diff <(sink_lines) "$work/expected-sink.txt" >"$work/sink.diff" ||
        fail "background mode off: a key sounded: $(head -20 "$work/sink.diff")"
      wine_run "$probe" close "$keylog_title" >/dev/null || true
      wait "$keylog" 2>/dev/null || true
      close_and_expect_exit0 "$pid"
    done
    ;;

  piano)
    # The on-screen piano with the mouse, as a user plays it: real pointer
    # events through the X server (the thread mouse hook, the capture, the
    # timers, the window sized through its frame).
    start_program sink
    pid=$started
    probe_until window "$title" >/dev/null || fail "the main window did not appear"
    wait_for "$sink" 6 || fail "no instruments were sent"
    client() { wine_run "$probe" window "$title" | tr -d '\r' | awk '{print $7 "x" $8}'; }
    outer() { wine_run "$probe" window "$title" | tr -d '\r' | awk '{print $2, $3, $4, $5}'; }
    read -r _ ox oy < <(probe_until origin "$title")
    # at X Y: the pointer to client coordinates X,Y of the main window.
    at() { xdotool mousemove $((ox + $1)) $((oy + $2)); }
    shot() {  # shot NAME [WIDTH]: the client area (108 high) into the artifacts
      sleep 0.3
      import -window root -crop "${2:-415}x108+$ox+$oy" +repage "$artifacts/$1.png"
    }
    pixel() {  # pixel NAME X Y: #RRGGBB
      convert "$artifacts/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1
    }
    # length_buttons_whole NAME [WIDTH]: in shot NAME the → and ← buttons
    # (at the client width - 28, tops 20 and 52) look as the window draws
    # them anew, whole, and each shows its arrow. A button slid into place
    # used to keep stray bars of the pixels copied along with it.
    length_buttons_whole() {
      local width=${2:-415} crop differ top dark
      crop="24x64+$((width - 28))+20"
      wine_run "$probe" redraw "$title" >/dev/null || fail "no main window to redraw"
      shot "$1-redrawn" "$width"
      convert "$artifacts/$1.png" -crop "$crop" +repage "$work/buttons.png"
      convert "$artifacts/$1-redrawn.png" -crop "$crop" +repage "$work/buttons-redrawn.png"
      differ=$(compare -metric AE "$work/buttons.png" "$work/buttons-redrawn.png" null: 2>&1 || true)
      [ "$differ" = 0 ] || fail "$1: the length buttons differ in $differ pixels from a fresh drawing"
      for top in 20 52; do
        # Inside the button's edges: the arrow's dark pixels.
        dark=$(convert "$artifacts/$1.png" -crop "16x24+$((width - 24))+$((top + 4))" +repage \
          -colorspace gray -threshold 60% -format '%[fx:round(w*h*(1-mean))]' info:)
        [ "$dark" -ge 8 ] || fail "$1: the length button at top $top shows no arrow ($dark dark pixels)"
      done
    }
    # edge_drag SIDE DX DY: drags a border of the frame (right or bottom) by DX,DY.
    edge_drag() {
      local l t r b
      read -r l t r b < <(outer)
      if [ "$1" = right ]; then xdotool mousemove $((r - 2)) $(((t + b) / 2)); else
        xdotool mousemove $(((l + r) / 2)) $((b - 2)); fi
      xdotool mousedown 1 sleep 0.2 mousemove_relative -- "$2" "$3" sleep 0.2 mouseup 1
      sleep 0.5
    }
    edge_drag right 80 0
    edge_drag bottom 0 40
    [ "$(client)" = 415x68 ] || fail "closed, a border drag sized the window to $(client)"
    at 304 32; xdotool click 1; sleep 1.5
    [ "$(client)" = 415x108 ] || fail "虚拟琴键 made the client area $(client), not 415x108"
    read -r _ ox oy < <(probe_until origin "$title")
    # The pointer off the window: no balloon tip over the buttons.
    xdotool mousemove 5 5
    shot keyboard-open
    length_buttons_whole keyboard-open
    [ "$(pixel keyboard-open 29 46)" = "#FFFFFF" ] && [ "$(pixel keyboard-open 24 76)" = "#000000" ] &&
      [ "$(pixel keyboard-open 48 36)" = "#000000" ] || fail "the area does not show the keys"
    at 29 76; xdotool mousedown 1
    wait_for "$sink" 7 || fail "a left press on a white key played nothing"
    shot white-key-pressed
    [ "$(pixel white-key-pressed 29 46)" = "#00FFFF" ] || fail "the white key is not shown pressed"
    # Released outside the window: the capture brings the release back.
    xdotool mousemove 5 5 mouseup 1; sleep 0.3
    shot white-key-released
    [ "$(pixel white-key-released 29 46)" = "#FFFFFF" ] || fail "the white key stays pressed"
    at 48 36; xdotool mousedown 1
    wait_for "$sink" 8 || fail "a left press on a black key played nothing"
    shot black-key-pressed
    xdotool mouseup 1
    [ "$(pixel black-key-pressed 48 36)" = "#808080" ] || fail "the black key is not shown pressed"
    diff <(sink_lines | tail -n +7) <(printf '%s\n' '96 05 7F' '96 06 7F') >"$work/sink.diff" ||
      fail "the keys played: $(cat "$work/sink.diff")"
    shot before-drag
    # The drag starts where the program sees the pointer when the press arrives.
    at 300 60; xdotool mousedown 3; sleep 0.3
    for x in 280 260 240 220 200 180 160 140 120 100; do at "$x" 60; sleep 0.05; done
    sleep 0.3; xdotool mouseup 3
    shot after-drag
    moved=$(compare -metric AE "$artifacts/before-drag.png" "$artifacts/after-drag.png" null: 2>&1 || true)
    [ "${moved%%.*}" -gt 1000 ] 2>/dev/null || fail "the right drag moved nothing ($moved)"
    at 399 36; xdotool click 1; sleep 1.5
    [ "$(client)" = 575x108 ] || fail "→ made the client area $(client), not 575x108"
    xdotool mousemove 5 5
    shot keyboard-longer 575
    length_buttons_whole keyboard-longer 575
    # ← back to 415 and → again: the buttons slide both ways.
    at 559 68; xdotool click 1 mousemove 5 5; sleep 1.5
    [ "$(client)" = 415x108 ] || fail "← made the client area $(client), not 415x108"
    shot keyboard-shorter
    length_buttons_whole keyboard-shorter
    at 399 36; xdotool click 1; sleep 1.5
    [ "$(client)" = 575x108 ] || fail "→ made the client area $(client) again, not 575x108"
    # Open and still: sideways through the frame, never up or down.
    edge_drag bottom 0 40
    [ "$(client)" = 575x108 ] || fail "open, the bottom border sized the window to $(client)"
    edge_drag right 100 0
    [ "$(client)" = 675x108 ] || fail "open, the right border made the client area $(client)"
    close_and_expect_exit0 "$pid"
    setting() { iconv -f GBK -t UTF-8 "$settings" | tr -d '\r' | sed -n "s/^$1=//p"; }
    [ "$(setting 琴键打开了)/$(setting 辅助区宽度)/$(setting 琴键定位)" = 1/675/1504 ] ||
      fail "saved: 琴键打开了/辅助区宽度/琴键定位 = $(setting 琴键打开了)/$(setting 辅助区宽度)/$(setting 琴键定位)"
    ;;

  wizard)
    # The key layout wizard as a user walks it: clicks through the X server,
    # a custom layout typed key by key (the wizard's low-level hook hears
    # keys typed into Wine windows), saved, and the program started again
    # by the wizard from its own file plays it. Then preset 2, which
    # changes 使用预定 alone.
    wizard_title="键位设置向导"
    rm -f "$settings"
    start_program sink
    pid=$started
    probe_until window "$title" >/dev/null || fail "the main window did not appear"
    wait_for "$sink" 6 || fail "no instruments were sent"
    # click TITLE X Y: a left click at client coordinates of that window.
    click() {
      local ox oy
      read -r _ ox oy < <(probe_until origin "$1") || fail "no window titled $1"
      xdotool mousemove $((ox + $2)) $((oy + $3)) click 1
      sleep 0.4
    }
    shot() {  # shot NAME: the wizard's client area (655 x 384) into the artifacts
      local ox oy
      read -r _ ox oy < <(probe_until origin "$wizard_title")
      sleep 0.3
      import -window root -crop "655x384+$ox+$oy" +repage "$artifacts/$1.png"
    }
    # Restarted programs are not children of this script: closed by title.
    restarted_cleanup() { wine_run "$probe" close "$title" >/dev/null 2>&1 || true; }
    trap 'restarted_cleanup; cleanup' EXIT
    focus_window "$title"
    click "$title" 176 32                  # 键位设置
    geometry=$(probe_until window "$wizard_title") || fail "键位设置 did not open the wizard"
    read -r _ _ _ _ _ _ cw ch _ <<<"$geometry"
    [ "$cw $ch" = "655 384" ] || fail "the wizard's client area is ${cw}x$ch, not 655x384"
    # Dragged by a point of its page text, which lets the press through to
    # the window, as by its title bar.
    read -r _ left top _ <<<"$geometry"
    read -r _ ox oy < <(probe_until origin "$wizard_title")
    xdotool mousemove $((ox + 300)) $((oy + 100)) mousedown 1
    # The drag follows the pointer from where it is when the window's move
    # loop starts: let it start before the first step, or a loaded machine
    # loses that step.
    sleep 0.3
    for step in 1 2 3 4 5; do xdotool mousemove $((ox + 300 + 8 * step)) $((oy + 100 + 6 * step)); sleep 0.05; done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.4
    read -r _ l2 t2 _ < <(probe_until window "$wizard_title")
    [ "$((l2 - left)) $((t2 - top))" = "40 30" ] ||
      fail "a drag by the page text moved the wizard by $((l2 - left)),$((t2 - top)), not 40,30"
    click "$wizard_title" 496 356          # 下一步: page 2, preset 1 shown
    shot wizard-page2
    level=$(darkest "$artifacts/wizard-page2.png" 592x96+32+32)
    [ "$level" -lt 64 ] || fail "page 2's text is drawn grey (darkest level $level)"
    click "$wizard_title" 400 144          # 自定义设置
    click "$wizard_title" 496 356          # 下一步: page 3
    click "$wizard_title" 40 144           # 清空现有设置
    click "$wizard_title" 496 356          # 下一步: page 4, recording
    click "$wizard_title" 128 112          # row 1
    focus_window "$wizard_title"
    xdotool key q w e
    sleep 0.5
    click "$wizard_title" 128 136          # row 2
    xdotool key KP_Enter
    sleep 0.5
    shot wizard-page4
    ! sink_lines | grep -q '^9' || fail "typing into the wizard played a note"
    click "$wizard_title" 496 356          # 下一步: saved, page 5
    setting_lines() { iconv -f GBK -t UTF-8 "$settings" | tr -d '\r'; }
    for line in 使用预定=0 第一排=81,87,69 第二排=-13 第三排= 第四排= 第五排=; do
      setting_lines | grep -qx "$line" || fail "the saved rows lack $line: $(setting_lines | head -12)"
    done
    click "$wizard_title" 40 72            # 重新启动程序
    before=$(sink_lines | grep -c . || true)
    click "$wizard_title" 576 356          # 完成
    wait_exit "$pid"
    [ "$exit_code" = 0 ] || fail "the restarting instance ended with code $exit_code"
    # The program's own file runs again, and Q is now the first key of row 1.
    probe_until window "$title" >/dev/null || fail "the program did not start again"
    wait_for "$sink" $((before + 6)) || fail "the restarted program sent no instruments"
    focus_window "$title"
    # 起键休止 is off: the release sends nothing.
    xdotool key q
    wait_for "$sink" $((before + 7)) || fail "Q played nothing after the restart"
    sleep 0.3
    diff <(sink_lines | tail -n +$((before + 1))) <(expected_sink_lines
      echo '91 1D 7F') >"$work/sink.diff" ||
      fail "after the restart: $(cat "$work/sink.diff")"
    cp "$settings" "$work/custom.ini"
    wine_run "$probe" close "$title" >/dev/null || fail "no restarted window to close"
    for _ in $(seq 1 100); do
      wine_run "$probe" window "$title" >/dev/null 2>&1 || break
      sleep 0.1
    done
    wine_run "$probe" window "$title" >/dev/null 2>&1 && fail "the restarted program did not end"
    cp "$settings" "$work/custom.ini"
    # Preset 2: only 使用预定 changes.
    start_program sink
    pid=$started
    probe_until window "$title" >/dev/null || fail "the main window did not appear"
    focus_window "$title"
    click "$title" 176 32
    probe_until window "$wizard_title" >/dev/null || fail "键位设置 did not open the wizard"
    click "$wizard_title" 496 356          # page 2
    click "$wizard_title" 224 144          # 键盘2
    click "$wizard_title" 496 356          # saved, page 5
    click "$wizard_title" 576 356          # 完成 without the restart: the wizard closes
    for _ in $(seq 1 50); do
      wine_run "$probe" window "$wizard_title" >/dev/null 2>&1 || break
      sleep 0.1
    done
    wine_run "$probe" window "$wizard_title" >/dev/null 2>&1 && fail "完成 left the wizard open"
    running "$pid" || fail "完成 without the restart ended the program"
    diff <(iconv -f GBK -t UTF-8 "$work/custom.ini" | tr -d '\r' | sed 's/^使用预定=0$/使用预定=2/') \
      <(setting_lines) >"$work/settings.diff" || fail "preset 2 changed more: $(cat "$work/settings.diff")"
    close_and_expect_exit0 "$pid"
    ;;

  studio)
    # The studio menu under Wine: three sink files stand in for three MIDI
    # devices. The window menu's commands switch the device while a note
    # sounds and record a take; the choice is kept by name and read back;
    # a name no device has leaves device 0 and the key. The tray icon's
    # right click opens the same menu, and a save from it is told by the
    # icon, not by a message box.
    write_key_settings
    device1="$work/合成器乙.txt"
    device2="$work/线缆丙.txt"
    extra_sinks=("$device1" "$device2")
    lines_of() { tr -d '\r' <"$1" 2>/dev/null || true; }
    # The identifiers of the menu's rows: (command + 1) << 12 | (argument + 1) << 4.
    toggle_recording=$(((0 + 1) << 12 | (0 + 1) << 4))
    device_id() { echo $(((4 + 1) << 12 | ($1 + 1) << 4)); }
    syscommand() { wine_run "$probe" syscommand "$title" "$1" >/dev/null || fail "no window to command"; }
    setting() { iconv -f GBK -t UTF-8 "$settings" | tr -d '\r' | sed -n "s/^$1=//p"; }
    start_program sink
    pid=$started
    probe_until window "$title" >/dev/null || fail "the main window did not appear"
    wait_for "$sink" 6 || fail "no instruments were sent"
    # The window menu, open, with the studio rows under the system's own.
    geometry=$(probe_until window "$title")
    read -r _ left top right bottom _ <<<"$geometry"
    focus_window "$title"
    xdotool mousemove 5 5  # no tool tip over the picture
    wine_run "$probe" windowmenu "$title" >/dev/null
    menu=$(probe_until popup "$title") || fail "the window menu did not open"
    read -r _ ml mt mr mb <<<"$menu"
    echo "window menu: $ml $mt $mr $mb"
    sleep 0.5
    x0=$((left < ml ? left : ml)); y0=$((top < mt ? top : mt))
    x1=$((right > mr ? right : mr)); y1=$((bottom > mb ? bottom : mb))
    import -window root -crop "$((x1 - x0 + 8))x$((y1 - y0 + 8))+$x0+$y0" +repage \
      "$artifacts/studio-menu-windows.png"
    xdotool key Escape
    sleep 0.3
    xdotool key Escape
    for _ in $(seq 1 50); do wine_run "$probe" popup "$title" >/dev/null 2>&1 || break; sleep 0.1; done

    # A held note, then device 1 chosen from the menu: device 0 hears the
    # note-off, device 1 the instruments before the release.
    focus_window "$title"
    xdotool keydown a
    wait_for "$sink" 7 || fail "A played nothing"
    syscommand "$(device_id 1)"
    wait_for "$device1" 6 || fail "device 1 got no instruments"
    wait_for "$sink" 8 || fail "device 0 got no note-off"
    xdotool keyup a
    wait_for "$device1" 8 || fail "the release did not reach device 1"
    diff <(sink_lines | tail -n +7) <(printf '%s\n' '91 1D 7F' '81 1D 00') >"$work/sink.diff" ||
      fail "device 0: $(cat "$work/sink.diff")"
    diff <(lines_of "$device1") <(expected_sink_lines; printf '%s\n' '81 1D 00' '81 1E 00') \
      >"$work/device1.diff" || fail "device 1: $(cat "$work/device1.diff")"
    [ "$(setting MIDI设备)" = 合成器乙 ] || fail "the choice was kept as '$(setting MIDI设备)'"

    # A recording from the window menu: started, two keys, stopped; the
    # message names the take, which an independent MIDI reader parses.
    syscommand "$toggle_recording"
    sleep 0.3
    focus_window "$title"
    xdotool key a
    sleep 0.2
    xdotool key s
    sleep 0.3
    syscommand "$toggle_recording"
    box=$(probe_until msgbox "Oriwen电子琴") || fail "no message after the recording"
    echo "message box: $box"
    take=$(sed -n 's/ icon shown$//p' <<<"$box" | tail -n1)
    take_unix=$(wine_run winepath -u "$take" 2>/dev/null | tr -d '\r')
    [ -f "$take_unix" ] || fail "the take '$take' ($take_unix) is not there"
    cp "$take_unix" "$artifacts/studio-take.mid"
    /usr/bin/python3 - "$take_unix" <<'PY' || fail "the take does not read back"
import sys, mido
f = mido.MidiFile(sys.argv[1])
assert f.type == 1, f.type
# mido reads the names' bytes as Latin-1; the program writes UTF-8.
names = [t.name.encode("latin-1").decode("utf-8") for t in f.tracks]
assert names[1:] == ["一排"], names
msgs = [m for m in f.tracks[1] if not m.is_meta]
ons = [m.note for m in msgs if m.type == "note_on" and m.velocity > 0]
offs = [m.note for m in msgs if m.type == "note_off" or (m.type == "note_on" and m.velocity == 0)]
assert msgs[0].type == "program_change", msgs[0]
assert ons == [29, 31], ons
assert sorted(offs) == [29, 31], offs
print("take: tracks", names, "notes", ons)
PY
    close_and_expect_exit0 "$pid"

    # Started again: the stored name opens device 1.
    : >"$sink"; : >"$device1"
    start_program sink
    pid=$started
    probe_until window "$title" >/dev/null || fail "the program did not start again"
    wait_for "$device1" 6 || fail "the stored device did not get the instruments"
    [ "$(sink_lines | grep -c .)" = 0 ] || fail "device 0 was played: $(sink_lines)"

    # Hidden in the notification area: the icon's right click opens the
    # studio menu; 保存刚才的演奏 from it is told by the icon's balloon.
    focus_window "$title"
    xdotool key a
    sleep 0.3
    wine_run "$probe" click "$title" 隐藏窗口 >/dev/null || fail "no button 隐藏窗口"
    sleep 0.5
    wine_run "$probe" tray "$title" right >/dev/null || fail "no window for the tray message"
    popup=$(probe_until popup "$title") || fail "the tray icon's right click opened no menu"
    read -r _ pl pt pr pb <<<"$popup"
    echo "tray menu: $pl $pt $pr $pb"
    xdotool mousemove 5 5  # no row lit up in the picture
    sleep 0.3
    import -window root -crop "$((pr - pl))x$((pb - pt))+$pl+$pt" +repage "$artifacts/studio-menu-tray.png"
    # The popup's owner is hidden, so the keyboard cannot reach the menu
    # through the X focus: the pointer chooses. 保存刚才的演奏 is the last row
    # but one, found in the menu's picture (whatever its font's size).
    mapfile -t rows < <(text_rows "$artifacts/studio-menu-tray.png")
    [ "${#rows[@]}" -ge 2 ] || fail "the tray menu shows ${#rows[@]} rows"
    read -r row_top row_bottom <<<"${rows[${#rows[@]} - 2]}"
    xdotool mousemove $((pl + 40)) $((pt + (row_top + row_bottom) / 2))
    sleep 0.3
    xdotool click 1
    folder=$(dirname "$take_unix")
    for _ in $(seq 1 50); do
      [ "$(find "$folder" -name '*.mid' | wc -l)" -ge 2 ] && break
      sleep 0.1
    done
    [ "$(find "$folder" -name '*.mid' | wc -l)" = 2 ] || fail "保存刚才的演奏 from the tray saved no take"
    sleep 1
    ! wine_run "$probe" msgbox "Oriwen电子琴" >/dev/null 2>&1 ||
      fail "a message box told of the save while the window was in the tray"
    wine_run "$probe" tray "$title" up >/dev/null
    probe_until window "$title" >/dev/null || fail "the icon's left click did not bring the window back"
    close_and_expect_exit0 "$pid"

    # A name no device has: device 0 plays, the key stays for when it is back.
    iconv -f GBK -t UTF-8 "$settings" | sed 's/^MIDI设备=.*/MIDI设备=不在了的设备\r/' |
      iconv -f UTF-8 -t GBK >"$work/settings.new"
    mv "$work/settings.new" "$settings"
    : >"$sink"; : >"$device1"
    start_program sink
    pid=$started
    probe_until window "$title" >/dev/null || fail "the program did not start with an unknown device"
    wait_for "$sink" 6 || fail "device 0 did not get the instruments"
    [ "$(lines_of "$device1" | grep -c .)" = 0 ] || fail "device 1 was played"
    close_and_expect_exit0 "$pid"
    [ "$(setting MIDI设备)" = 不在了的设备 ] || fail "the unknown name was not kept: '$(setting MIDI设备)'"
    ;;

  *)
    fail "unknown case"
    ;;
esac
echo "ok [$case_name]"
