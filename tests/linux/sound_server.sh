#!/usr/bin/env bash
# The Linux program on a real sound server: starts a PipeWire of its own
# (with a null sink, WirePlumber and the PulseAudio service; no sound card
# needed) and Xvfb, plays a scripted run of keys through the program and
# prints, for each way to the server:
#   - the quantum the graph runs at while we play and the latency the server
#     gives for our stream (pw-dump, pactl),
#   - xruns of our stream and of a reference client at the same latency
#     (pw-play or paplay) in the same run, from the server's own log,
#   - wake-ups per second of our threads while silent (10 s to 20 s after
#     the last key),
#   - the extra delay of the first note after silence: the time from its
#     note-on to its first rendered period, against the median while playing
#     (ORIWEN_AUDIO_TIMING).
#
#   tests/linux/sound_server.sh BUILD_DIR [MODE...]
#     MODE: pipewire (the default output), pulseaudio (FluidSynth's
#     PulseAudio driver through pipewire-pulse), jack (FluidSynth's JACK
#     driver through pipewire-jack), before=PROGRAM (another build of the
#     program with its default options, for a comparison), or restart (the
#     server killed and started again while the program runs; prints the
#     time until the output is back), or period=N (the default output at a
#     quantum of N frames, the reference client asking for the same), or
#     keyboards (the CPU of ten notes a second on the program and on
#     Debian's vmpk driving FluidSynth on the same server, with the quantum
#     each ran at; keyboards=N: the program at a quantum of N frames), or
#     floor=N (pw-play of silence at N frames: the transport's own CPU), or
#     latency (an X key to the first sample of its note on the server,
#     bench/linux/oriwen-key-to-sound on the null sink's monitor,
#     ORIWEN_LATENCY_KEYS keys, 30; latency=N: the program at N frames), or
#     first (the same for the notes that could come late: the first key
#     after start, a key after silence, the first after an instrument
#     change; see first_mode).
#     ORIWEN_PLAY_SECONDS sets how long keys are played (8 s).
#   tests/linux/sound_server.sh --check BUILD_DIR
#     the test run by scripts/test-linux.sh: the default output reaches the
#     server at a 128-frame quantum, sounds, pauses when silent and comes back
#     on the next key; the server killed and started again, the output comes
#     back by itself with nothing left sounding; the first key after start,
#     the key after silence and the first after an instrument change are
#     heard within a generous 30 ms (a warm key: about 5 ms).
set -uo pipefail
check_only=0
if [ "${1:-}" = --check ]; then check_only=1; shift; fi
build=$(cd "$1" && pwd); shift
modes=("$@")
[ ${#modes[@]} -eq 0 ] && modes=(pipewire pulseaudio jack)
[ "$check_only" = 1 ] && modes=(pipewire restart first)

work=$(mktemp -d /tmp/oriwen-sound-XXXXXX)
mkdir -p "$work/bin" "$work/home" "$work/run" "$work/config/pipewire/pipewire.conf.d"
chmod 700 "$work/run"
cp "$build/platform/linux/oriwen" "$work/bin/oriwen"
close_window=$build/tests/linux/x11-close-window
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config LC_ALL=C.UTF-8
unset PULSE_SERVER JACK_DEFAULT_SERVER PIPEWIRE_REMOTE

pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  # The server's and the program's logs, where ORIWEN_SOUND_LOGS names a directory.
  [ -n "${ORIWEN_SOUND_LOGS:-}" ] && mkdir -p "$ORIWEN_SOUND_LOGS" && cp "$work"/*.log "$work"/*.txt "$ORIWEN_SOUND_LOGS"/ 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
passed=0 failed=0
check() { if eval "$2"; then echo "ok   - $1"; passed=$((passed + 1)); else echo "FAIL - $1"; failed=$((failed + 1)); fi; }
die() { echo "FAIL - $1"; for f in "$work"/*.log; do echo "== $f"; tail -n 20 "$f"; done; exit 1; }

# The session bus WirePlumber needs, then PipeWire with a null sink as the
# default output, WirePlumber to link streams to it, and the Pulse service.
dbus-daemon --session --address="unix:path=$work/run/bus" --nofork --nopidfile >"$work/dbus.log" 2>&1 &
pids+=("$!")
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/bus"
cat >"$work/config/pipewire/pipewire.conf.d/null-sink.conf" <<'CONF'
context.objects = [
  { factory = adapter
    args = {
      factory.name     = support.null-audio-sink
      node.name        = "null-sink"
      node.description = "Null output"
      media.class      = Audio/Sink
      object.linger    = true
      audio.position   = [ FL FR ]
      priority.driver  = 1000
      priority.session = 1000
    }
  }
]
CONF
for _ in $(seq 50); do [ -S "$work/run/bus" ] && break; sleep 0.1; done
# start_server: PipeWire, WirePlumber and the Pulse service, their pids in
# server_pids; returns once the null sink is the default output.
# stop_server: kills them as a crash would (SIGKILL).
server_pids=()
start_server() {
  PIPEWIRE_DEBUG=3 pipewire >>"$work/pipewire.log" 2>&1 &
  server_pids=("$!")
  for _ in $(seq 50); do [ -S "$work/run/pipewire-0" ] && break; sleep 0.02; done
  wireplumber >>"$work/wireplumber.log" 2>&1 &
  server_pids+=("$!")
  PIPEWIRE_DEBUG=3 pipewire-pulse >>"$work/pipewire-pulse.log" 2>&1 &
  server_pids+=("$!")
  pids+=("${server_pids[@]}")
  for _ in $(seq 500); do pactl info 2>/dev/null | grep -q "Default Sink: null-sink" && return 0; sleep 0.02; done
  return 1
}
stop_server() {
  kill -9 "${server_pids[@]}" 2>/dev/null
  wait "${server_pids[@]}" 2>/dev/null
  rm -f "$work/run/pipewire-0" "$work/run/pipewire-0.lock" "$work/run/pulse/native"
}
start_server || die "the userland PipeWire did not start"
server=$(pactl info | sed -n 's/^Server Name: //p')

exec 3<>"$work/displayfd"
# -noreset: the server must not reset when its last client (the program's
# own display check) goes.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do display=$(head -n1 "$work/displayfd" 2>/dev/null); [ -n "$display" ] && break; sleep 0.1; done
exec 3>&-
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || die "Xvfb did not answer on $DISPLAY"

# A quiet tone for the reference clients, longer than the playing.
play_seconds=${ORIWEN_PLAY_SECONDS:-8}
sox -n -r 48000 -c 2 -b 16 "$work/tone.wav" synth $((play_seconds + 22)) sine 440 vol 0.05

window_of() {  # window_of PID: the program's shown main window
  for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "Oriwen电子琴 2.4" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
wakeups() {  # wakeups PID: context switches of all its threads so far
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n + 0}'
}
node_field() {  # node_field NAME FIELD: a field of the named node in pw-dump
  pw-dump 2>/dev/null | python3 -c '
import json, sys
name, field = sys.argv[1], sys.argv[2]
for o in json.load(sys.stdin):
    if o.get("type", "").endswith(":Node"):
        info = o.get("info", {}); props = info.get("props", {})
        if props.get("node.name") == name or props.get("application.name") == name:
            print(info.get(field) if field == "state" else props.get(field)); break
' "$1" "$2"
}
cpu_ticks() {  # cpu_ticks PID: user + system clock ticks of the process so far
  awk '{print $14 + $15}' /proc/"$1"/stat 2>/dev/null || echo 0
}
cpu_percent() {  # cpu_percent TICKS_BEFORE TICKS_AFTER: % of one core over the playing
  awk -v a="$1" -v b="$2" -v hz="$(getconf CLK_TCK)" -v s="$play_seconds" 'BEGIN {printf "%.1f", (b - a) * 100 / hz / s}'
}
median() { sort -n | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]; else print "-"}'; }
# The program's settings: a first start writes the defaults (five rows of
# keys on the default layout), kept for every run below.
(cd "$work/bin" && exec ./oriwen --midi-sink "$work/first.midi") >"$work/first.log" 2>&1 &
first=$!
w=$(window_of "$first") || die "the program did not show its window"
"$close_window" "$w"
wait "$first"

results=()
notes=()
run_mode() {
  local mode=$1 program=$work/bin/oriwen args=() wrap=() name=oriwen ref=(pw-play --latency=128 "$work/tone.wav") refname=pw-play
  case $mode in
    pipewire) ;;
    pulseaudio) args=(--audio-driver pulseaudio); name=Oriwen
      ref=(paplay --latency-msec=3 "$work/tone.wav"); refname=paplay ;;
    jack) args=(--audio-driver jack); wrap=(env PIPEWIRE_LATENCY=128/48000 pw-jack); name=oriwen ;;
    before=*) cp "${mode#before=}" "$work/bin/before"; program=$work/bin/before; name=FluidSynth
      ref=(paplay --latency-msec=3 "$work/tone.wav"); refname=paplay ;;
    period=*) args=(--period-size "${mode#period=}")
      ref=(pw-play --latency="${mode#period=}" "$work/tone.wav") ;;
  esac
  local log=$work/run-${#results[@]}.log
  (cd "$work/bin" && exec env ORIWEN_AUDIO_TIMING=1 "${wrap[@]}" "$program" "${args[@]}") >"$log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local main
  main=$(window_of "$pid") || {
    echo "FAIL - $mode: no window"
    failed=$((failed + 1))
    tail "$log"
    return
  }
  xdotool windowfocus --sync "$main"; sleep 1
  local pw_before pulse_before
  pw_before=$(wc -l <"$work/pipewire.log"); pulse_before=$(wc -l <"$work/pipewire-pulse.log")
  "${ref[@]}" >/dev/null 2>&1 &
  local ref_pid=$!
  pids+=("$ref_pid")
  # $play_seconds of playing: chords and runs on the five rows.
  local end=$((SECONDS + play_seconds)) quantum_us=""
  local cpu_ours cpu_server
  cpu_ours=$(cpu_ticks "$pid"); cpu_server=$(cpu_ticks "${server_pids[0]}")
  # pw-profiler leaves plot scripts in its working directory.
  (cd "$work" && timeout "$play_seconds" pw-profiler -o profile.log >/dev/null 2>&1) &
  local prof=$!
  while [ $SECONDS -lt $end ]; do
    xdotool key --delay 60 a s d f g h j q w e r t 1 2 3 z x c v b
  done
  wait "$prof"
  # Threads at real-time priority (SCHED_FIFO), ours and the reference's.
  local rt_ours rt_ref
  rt_ours=$(ps -L -o cls= -p "$pid" 2>/dev/null | grep -c FF)
  rt_ref=$(ps -L -o cls= -p "$ref_pid" 2>/dev/null | grep -c FF)
  cpu_ours=$(cpu_percent "$cpu_ours" "$(cpu_ticks "$pid")")
  cpu_server=$(cpu_percent "$cpu_server" "$(cpu_ticks "${server_pids[0]}")")
  local latency
  latency=$(node_field "$name" node.latency)
  quantum_us=$(awk '{print $4}' "$work/profile.log" 2>/dev/null | median)
  kill "$ref_pid" 2>/dev/null; wait "$ref_pid" 2>/dev/null
  local ours theirs
  ours=$(tail -n +"$pw_before" "$work/pipewire.log" >"$work/pw.part"; grep -c "($name-[0-9]*) state:.*status:\(triggered\|awake\|not-triggered\)" "$work/pw.part")
  theirs=$(grep -c "($refname-[0-9]*) state:.*status:\(triggered\|awake\|not-triggered\)" "$work/pw.part")
  tail -n +"$pulse_before" "$work/pipewire-pulse.log" >"$work/pulse.part"
  ours=$((ours + $(grep -c "\[$name\] underrun" "$work/pulse.part")))
  theirs=$((theirs + $(grep -c "\[$refname\] underrun" "$work/pulse.part")))
  # Silence: Ctrl releases every note (with the default settings keys do
  # not end their notes, and a low piano note rings audibly for some 15 s);
  # wake-ups from 10 s to 20 s after that.
  xdotool key Control_L
  sleep 10
  local w1 w2
  w1=$(wakeups "$pid"); sleep 10; w2=$(wakeups "$pid")
  local state
  state=$(node_field "$name" state)
  # The first note after silence, then a few while playing.
  xdotool key a; sleep 0.3
  xdotool key --delay 100 s d f g h j; sleep 0.5
  local running resumed resume_call
  running=$(awk '/^audio-latency running/ {print $3}' "$log" | median)
  resumed=$(awk '/^audio-latency resumed/ {v = $3} END {print v}' "$log")
  resume_call=$(awk '/audio resumed in/ {v = $5} END {print v}' "$log")
  "$close_window" "$main"; wait "$pid" 2>/dev/null
  local output
  output=$(sed -n 's/^oriwen: audio output \([a-z]*\).*/\1/p' "$log" | head -n1)
  local granted
  granted=$(sed -n 's/^oriwen: audio output [a-z]*: //p' "$log" | head -n1)
  [ -n "$granted" ] && notes+=("$mode: the server granted $granted")
  results+=("$(printf '%-11s %-10s %8s %9s %6s/%-6s %5s/%-5s %9s %10s %9s %9s %8s' "${mode/#before=*/before}" "${output:-default}" \
    "${quantum_us:--}" "${latency:--}" "$ours" "$theirs" "$cpu_ours" "$cpu_server" \
    "$(awk -v a="$w1" -v b="$w2" 'BEGIN {printf "%.1f", (b - a) / 10}')" "${state:-gone}" \
    "${resume_call:--}" "${resumed:--}" "${running:--}")")
  if [ "$check_only" = 1 ]; then
    check "the default output is PipeWire's own stream" '[ "$output" = pipewire ]'
    check "the stream asks for 128 frames at 48 kHz" '[ "$latency" = 128/48000 ]'
    check "the graph ran while keys were played" '[ "$quantum_us" != - ]'
    check "the stream is filled on a real-time thread wherever pw-play gets one ($rt_ours, pw-play $rt_ref)" \
      '[ "$rt_ref" = 0 ] || [ "$rt_ours" -ge 1 ]'
    check "the stream is paused while silent" 'grep -q "audio paused" "$log" && [ "$state" != running ]'
    # Nothing at all in 10 s is the aim; a stray X or D-Bus event is not a failure.
    check "and its threads hardly wake up (fewer than 10 times in 10 s)" '[ $((w2 - w1)) -lt 10 ]'
    check "the next key brings it back and its note is rendered" '[ -n "$resumed" ] && [ -n "$resume_call" ]'
  fi
}

# waitfor FILE PATTERN [TENTHS]: waits (up to 10 s) for a line of FILE.
waitfor() {
  for _ in $(seq "${3:-1000}"); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.01; done
  return 1
}
edit_ini() {  # edit_ini AWK_RULES: rewrite lines of the GBK settings file; `section` is the line's section
  iconv -f GBK -t UTF-8 "$ini" | awk '/^\[/ { section = $0 } '"$1"' { print }' |
    iconv -f UTF-8 -t GBK >"$ini.new" && mv "$ini.new" "$ini"
}
start_timed() {  # start_timed: the program with its audio timing lines on; sets pid
  (cd "$work/bin" && exec env ORIWEN_AUDIO_TIMING=1 ./oriwen) >"$log" 2>&1 &
  pid=$!
  pids+=("$pid")
}
# The server killed and started again while the program runs: it says there
# is no sound, a key let go meanwhile leaves nothing sounding, the output
# comes back by itself, and it follows the default output when that changes.
restart_mode() {
  local log=$work/restart.log ini=$work/bin/电子琴设置.ini
  # Row 4 (A S D ...) rests on release and plays an organ (position 15:
  # Drawbar Organ), whose note sounds for as long as it is not stopped.
  edit_ini 'index(section, "[起键休止]") == 1 && /^4=/ { $0 = "4=1\r" }
            index(section, "[乐器号]") == 1 && /^4=/ { $0 = "4=15\r" }'
  local pid
  start_timed
  local main
  main=$(window_of "$pid") || { check "restart: the program shows its window" false; return; }
  xdotool windowfocus --sync "$main"; sleep 1
  xdotool keydown a; sleep 0.5
  stop_server
  waitfor "$log" "no sound output" 500
  check "restart: with the server gone the program says there is no sound output" \
    'grep -q "no sound output" "$log"'
  xdotool keyup a; sleep 0.3
  local t0 t1 back_ms
  t0=$(date +%s%N)
  start_server || die "the userland PipeWire did not start again"
  waitfor "$log" "sound output back" 1000
  t1=$(date +%s%N)
  back_ms=$(( (t1 - t0) / 1000000 ))
  check "restart: the output is back by itself (${back_ms} ms after the server was started again)" \
    'grep -q "sound output back" "$log"'
  # What the server plays a moment later (A's release tail, rendered once
  # the output is back, has ended): A was let go while it was away.
  sleep 1.5
  timeout 1.5 pw-record --target null-sink -P stream.capture.sink=true "$work/after.wav" 2>/dev/null
  local after
  after=$(sox "$work/after.wav" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
  check "restart: nothing sounds after the key let go while the server was away (peak ${after:-?} dBFS)" \
    '[ "$after" = -inf ] || { [ -n "$after" ] && awk -v p="$after" "BEGIN {exit !(p + 0 < -80)}"; }'
  local before_keys
  before_keys=$(grep -c "^audio-latency" "$log")
  xdotool key s; sleep 0.5
  check "restart: the next key sounds" '[ "$(grep -c "^audio-latency" "$log")" -gt "$before_keys" ]'
  # Another output becomes the default: our stream goes there.
  pactl load-module module-null-sink sink_name=other-sink >/dev/null
  pactl set-default-sink other-sink
  xdotool keydown d; sleep 1
  check "restart: the stream follows a new default output" \
    'pw-link -lo 2>/dev/null | awk "/^oriwen:/ {p = 1; next} /^[^ ]/ {p = 0} p" | grep -q other-sink'
  xdotool keyup d
  pactl set-default-sink null-sink
  restart_ms=$back_ms
  "$close_window" "$main"; wait "$pid" 2>/dev/null
}

# keyboards: the CPU of playing ten notes a second for ORIWEN_PLAY_SECONDS
# on the program (its default output) and on Debian's vmpk (its FluidSynth
# on the same soundfont, asking for 2 x 64 frames at 48 kHz through the
# Pulse service), each with the server's: PipeWire and its Pulse service.
# Each row also gives the quantum the graph ran at (pw-profiler) and the
# latency the keyboard's own node asked for (pw-dump), since the cost of the
# transport follows the quantum. floor=N: pw-play of silence at a latency of
# N frames for as long, the transport alone (no synthesis, no keys).
keyboard_results=()
keyboard_cpu() {  # keyboard_cpu NAME TITLE NODE COMMAND...: one keyboard's row (no TITLE: no window, no keys)
  local name=$1 title=$2 node=$3; shift 3
  local log=$work/keyboard-${name//\//-}.log
  (cd "$work/bin" && exec "$@") >"$log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local win=""
  if [ -n "$title" ]; then
    for _ in $(seq 200); do
      for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        xdotool getwindowname "$id" 2>/dev/null | grep -q "$title" && { win=$id; break 2; }
      done
      sleep 0.1
    done
    if [ -z "$win" ]; then
      echo "FAIL - $name: no window"; failed=$((failed + 1)); tail "$log"; kill "$pid" 2>/dev/null
      return
    fi
    xdotool windowfocus --sync "$win"
  fi
  sleep 2
  local ours pw pulse notes=0
  ours=$(cpu_ticks "$pid"); pw=$(cpu_ticks "${server_pids[0]}"); pulse=$(cpu_ticks "${server_pids[2]}")
  local start=$SECONDS end=$((SECONDS + play_seconds))
  rm -f "$work/profile.log"
  (cd "$work" && timeout "$play_seconds" pw-profiler -o profile.log >/dev/null 2>&1) &
  local prof=$!
  while [ $SECONDS -lt $end ]; do
    if [ -n "$win" ]; then
      xdotool key --delay 100 z x c v b q w e r t
      notes=$((notes + 10))
    else
      sleep 1
    fi
  done
  local elapsed=$((SECONDS - start))
  ours=$(cpu_percent "$ours" "$(cpu_ticks "$pid")")
  pw=$(cpu_percent "$pw" "$(cpu_ticks "${server_pids[0]}")")
  pulse=$(cpu_percent "$pulse" "$(cpu_ticks "${server_pids[2]}")")
  wait "$prof"
  local quantum latency
  quantum=$(awk '{print $4}' "$work/profile.log" 2>/dev/null | median)
  [ "$quantum" != - ] && quantum=$(awk -v us="$quantum" 'BEGIN {printf "%.0f", us * 48 / 1000}')
  latency=$(node_field "$node" node.latency)
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  keyboard_results+=("$(printf '%-10s %7s %7s %8s %7s %7s %7s %8s' "$name" "$quantum" "${latency:--}" "$ours" "$pw" "$pulse" \
    "$(awk -v a="$ours" -v b="$pw" -v c="$pulse" 'BEGIN {printf "%.1f", a + b + c}')" \
    "$(awk -v n="$notes" -v s="$elapsed" 'BEGIN {printf "%.1f", n / (s ? s : 1)}')")")
  if [ "$node" = FluidSynth ] && [ "${latency:-}" = "${latency#*/48000}" ]; then
    echo "FAIL - vmpk did not play through FluidSynth at 48 kHz (its node: ${latency:-none})"
    failed=$((failed + 1))
  fi
}
keyboards_mode() {  # keyboards_mode [PERIOD]: ours at that quantum (its default without), then vmpk
  local period_args=()
  [ -n "${1:-}" ] && period_args=(--period-size "$1")
  # Qt programs read their settings under XDG_CONFIG_HOME.
  mkdir -p "$XDG_CONFIG_HOME/vmpk.sourceforge.net"
  cat >"$XDG_CONFIG_HOME/vmpk.sourceforge.net/VMPK.conf" <<CONF
[Connections]
InEnabled=false
OutputDriver=FluidSynth
OutPort=FluidSynth

[FluidSynth]
AudioDriver=pulseaudio
InstrumentsDefinition=/usr/share/sounds/sf2/TimGM6mb.sf2
PeriodSize=64
Periods=2
SampleRate=48000
CONF
  keyboard_cpu "oriwen${1:+/$1}" "Oriwen电子琴 2.4" oriwen ./oriwen "${period_args[@]}"
  keyboard_cpu vmpk "VMPK\|Virtual MIDI" FluidSynth vmpk
}
floor_mode() {  # floor_mode FRAMES: pw-play of silence at that latency
  [ -f "$work/silence.wav" ] || sox -n -r 48000 -c 2 -b 16 "$work/silence.wav" trim 0 $((play_seconds + 10))
  keyboard_cpu "pw-play/$1" "" pw-play pw-play --latency="$1" "$work/silence.wav"
}

# latency[=N]: an X key to the first sample of its note on the server, the
# program at its default quantum or at N frames.
latency_results=()
latency_mode() {
  local args=() name="oriwen${1:+/$1}" tool=$build/bench/linux/oriwen-key-to-sound
  [ -n "${1:-}" ] && args=(--period-size "$1")
  if [ ! -x "$tool" ]; then
    echo "FAIL - latency: $tool is not built (it needs libxtst-dev)"; failed=$((failed + 1))
    return
  fi
  (cd "$work/bin" && exec ./oriwen "${args[@]}") >"$work/latency.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local main
  main=$(window_of "$pid") || { echo "FAIL - $name: no window"; failed=$((failed + 1)); return; }
  xdotool windowfocus --sync "$main"; sleep 1
  # The first note wakes the stream, paused after 3 s of silence; while it
  # was paused the graph ran at the capture's 2048 frames, and a note that
  # wakes it waits for that quantum to end (some 80 ms): not what is measured.
  xdotool key a; sleep 0.5; xdotool key Control_L; sleep 1
  local out
  out=$("$tool" null-sink "${ORIWEN_LATENCY_KEYS:-30}" a 2>&1 | tail -n1)
  "$close_window" "$main"; wait "$pid" 2>/dev/null
  latency_results+=("$(printf '%-10s %s' "$name" "${out#key-to-sound: }")")
}

# first: an X key to the first sample of its note on the server
# (bench/linux/oriwen-key-to-sound, its capture asking for the stream's own
# 128 frames) for the notes that could come late: the first key once the
# window is shown and the synthesizer is ready, its row (A S D ...) set in
# the settings file to an instrument loaded at start-up (15: Drawbar Organ),
# not the piano the soundfont starts with; a key after 10 s of silence (the
# stream paused); the median of keys while warm; the first key after the
# row's instrument was changed in the settings window (the wheel over its
# list chooses the next one, 16, whose samples load then). Without --check, also
# the key after silence while the measuring capture holds the graph at 2048
# frames, as another program playing with a large quantum would.
first_results=()
first_mode() {
  local tool=$build/bench/linux/oriwen-key-to-sound log=$work/first-note.log ini=$work/bin/电子琴设置.ini
  if [ ! -x "$tool" ]; then
    echo "FAIL - first: $tool is not built (it needs libxtst-dev)"; failed=$((failed + 1))
    return
  fi
  edit_ini 'index(section, "[乐器号]") == 1 && /^4=/ { $0 = "4=15\r" }'
  local pid
  start_timed
  local main
  main=$(window_of "$pid") || { check "first: the program shows its window" false; return; }
  waitfor "$log" "^oriwen: audio output" 500
  xdotool windowfocus --sync "$main"
  key_us() {  # key_us CAPTURE_LATENCY COUNT: the median of COUNT keys, in us
    ORIWEN_CAPTURE_LATENCY=$1 "$tool" null-sink "$2" a 2>&1 |
      awk '$1 == "key-to-sound" && $2 ~ /^[0-9]+$/ {print $2}' | median
  }
  # The stream pauses after 3 s of silence; 10 s later it has been asleep.
  silence() {
    local n
    n=$(grep -c "audio paused" "$log")
    for _ in $(seq 100); do [ "$(grep -c "audio paused" "$log")" -gt "$n" ] && break; sleep 0.1; done
    sleep 10
  }
  local first after warm large=""
  first=$(key_us 128/48000 1)
  silence; after=$(key_us 128/48000 1)
  warm=$(key_us 128/48000 "${ORIWEN_LATENCY_KEYS:-10}")
  # 基本设置 (at 80,16, 64 x 32 in the main window) opens the settings window.
  local changed="" sw=""
  xdotool mousemove --window "$main" 112 32 click 1
  for _ in $(seq 200); do
    sw=$(xdotool search --onlyvisible --name '^基本设置$' 2>/dev/null | head -n1)
    [ -n "$sw" ] && break
    sleep 0.05
  done
  if [ -n "$sw" ]; then
    sleep 0.5
    xdotool mousemove --window "$sw" 580 88 click 5  # row 4's list (400,78, 360 x 20)
    "$close_window" "$sw"
    xdotool windowfocus --sync "$main"
    changed=$(key_us 128/48000 1)
  fi
  if [ "$check_only" = 0 ]; then
    silence; large=$(key_us 2048/48000 1)
  fi
  "$close_window" "$main"; wait "$pid" 2>/dev/null
  local row4
  row4=$(iconv -f GBK -t UTF-8 "$ini" | tr -d '\r' | awk '/^\[/ { s = $0 } index(s, "[乐器号]") == 1 && /^4=/ { print substr($0, 3) }')
  first_results+=("first key after start ${first:--} us; after 10 s of silence ${after:--} us; warm (median) ${warm:--} us; after row 4's instrument was changed to ${row4:-?} ${changed:--} us${large:+; after silence with another client at 2048 frames $large us}")
  if [ "$check_only" = 1 ]; then
    # Generous: a warm note takes about 5 ms.
    check "first: the first key after start, on an instrument loaded at start-up, is heard within 30 ms (${first:-none} us)" \
      '[ "$first" != - ] && [ "$first" -lt 30000 ]'
    check "first: a key after 10 s of silence is heard within 30 ms (${after:-none} us)" \
      '[ "$after" != - ] && [ "$after" -lt 30000 ]'
    check "first: the first key after its row's instrument was changed (to ${row4:-?}) is heard within 30 ms (${changed:-none} us)" \
      '[ "$row4" = 16 ] && [ -n "$changed" ] && [ "$changed" != - ] && [ "$changed" -lt 30000 ]'
  fi
}

for mode in "${modes[@]}"; do
  case $mode in
    restart) restart_mode ;;
    keyboards) keyboards_mode ;;
    keyboards=*) keyboards_mode "${mode#keyboards=}" ;;
    floor=*) floor_mode "${mode#floor=}" ;;
    latency) latency_mode ;;
    first) first_mode ;;
    latency=*) latency_mode "${mode#latency=}" ;;
    *) run_mode "$mode" ;;
  esac
done
[ -n "${restart_ms:-}" ] && echo "restart: sound output back ${restart_ms} ms after the server was started again"

echo "$server, null sink; $(nproc) cores; cycles PipeWire logged as not finished in time: $(grep -c "graph not finished" "$work/pipewire.log")"
printf '%-11s %-10s %8s %9s %13s %11s %9s %10s %9s %9s %8s\n' mode output "quant us" "node lat" "xruns us/ref" "cpu% us/srv" "idle wk/s" "idle state" "resume us" "1st us" "play us"
for line in "${results[@]}"; do echo "$line"; done
for line in "${notes[@]}"; do echo "$line"; done
if [ ${#keyboard_results[@]} -gt 0 ]; then
  echo "ten notes a second for ${play_seconds} s, % of one core (user + system); quantum in frames:"
  printf '%-10s %7s %7s %8s %7s %7s %7s %8s\n' keyboard quantum "node lat" client pipewire pulse total "notes/s"
  for line in "${keyboard_results[@]}"; do echo "$line"; done
fi
for line in "${first_results[@]}"; do echo "an X key to the first sample of its note: $line"; done
if [ ${#latency_results[@]} -gt 0 ]; then
  echo "an X key (XTest) to the first sample of its note above -60 dBFS on the null sink's monitor:"
  for line in "${latency_results[@]}"; do echo "$line"; done
fi
echo "quant: the graph's period while playing (pw-profiler); node lat: our stream's node.latency (pw-dump);"
echo "xruns: our stream / the reference client at the same latency, from the server's log; cpu: of the"
echo "program and of the PipeWire server while playing (user + system, % of one core); idle wk/s: context"
echo "switches of all our threads per second 10-20 s after Ctrl released every note; resume: the time to"
echo "bring the paused output back; 1st: note-on to its first rendered period for the first note after"
echo "silence (resume included); play: the same, median while playing."
if [ "$check_only" = 1 ]; then
  echo "sound server: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
fi
