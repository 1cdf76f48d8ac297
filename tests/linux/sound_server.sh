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
#     driver through pipewire-jack), or before=PROGRAM (another build of the
#     program with its default options, for a comparison).
#   tests/linux/sound_server.sh --check BUILD_DIR
#     the test run by scripts/test-linux.sh: the default output reaches the
#     server at a 64-frame quantum, sounds, pauses when silent and comes back
#     on the next key. Asserts no timing.
set -uo pipefail
check_only=0
if [ "${1:-}" = --check ]; then check_only=1; shift; fi
build=$(cd "$1" && pwd); shift
modes=("$@")
[ ${#modes[@]} -eq 0 ] && modes=(pipewire pulseaudio jack)
[ "$check_only" = 1 ] && modes=(pipewire)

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
PIPEWIRE_DEBUG=3 pipewire >"$work/pipewire.log" 2>&1 &
pids+=("$!")
for _ in $(seq 50); do [ -S "$work/run/pipewire-0" ] && break; sleep 0.1; done
wireplumber >"$work/wireplumber.log" 2>&1 &
pids+=("$!")
PIPEWIRE_DEBUG=3 pipewire-pulse >"$work/pipewire-pulse.log" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do pactl info 2>/dev/null | grep -q "Default Sink: null-sink" && break; sleep 0.1; done
pactl info 2>/dev/null | grep -q "Default Sink: null-sink" || die "the userland PipeWire did not start"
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

# A 30 s quiet tone for the reference clients.
sox -n -r 48000 -c 2 -b 16 "$work/tone.wav" synth 30 sine 440 vol 0.05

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
  local mode=$1 program=$work/bin/oriwen args=() wrap=() name=oriwen ref=(pw-play --latency=64 "$work/tone.wav") refname=pw-play
  case $mode in
    pipewire) ;;
    pulseaudio) args=(--audio-driver pulseaudio); name=Oriwen
      ref=(paplay --latency-msec=3 "$work/tone.wav"); refname=paplay ;;
    jack) args=(--audio-driver jack); wrap=(env PIPEWIRE_LATENCY=64/48000 pw-jack); name=oriwen ;;
    before=*) cp "${mode#before=}" "$work/bin/before"; program=$work/bin/before; name=FluidSynth
      ref=(paplay --latency-msec=3 "$work/tone.wav"); refname=paplay ;;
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
  # 8 s of playing: chords and runs on the five rows.
  local end=$((SECONDS + 8)) quantum_us=""
  # pw-profiler leaves plot scripts in its working directory.
  (cd "$work" && timeout 8 pw-profiler -o profile.log >/dev/null 2>&1) &
  local prof=$!
  while [ $SECONDS -lt $end ]; do
    xdotool key --delay 60 a s d f g h j q w e r t 1 2 3 z x c v b
  done
  wait "$prof"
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
  results+=("$(printf '%-11s %-10s %8s %9s %6s/%-6s %9s %10s %9s %9s %8s' "${mode%%=*}" "${output:-default}" \
    "${quantum_us:--}" "${latency:--}" "$ours" "$theirs" \
    "$(awk -v a="$w1" -v b="$w2" 'BEGIN {printf "%.1f", (b - a) / 10}')" "${state:-gone}" \
    "${resume_call:--}" "${resumed:--}" "${running:--}")")
  if [ "$check_only" = 1 ]; then
    check "the default output is PipeWire's own stream" '[ "$output" = pipewire ]'
    check "the stream asks for 64 frames at 48 kHz" '[ "$latency" = 64/48000 ]'
    check "the graph ran while keys were played" '[ "$quantum_us" != - ]'
    check "the stream is paused while silent" 'grep -q "audio paused" "$log" && [ "$state" != running ]'
    # Nothing at all in 10 s is the aim; a stray X or D-Bus event is not a failure.
    check "and its threads hardly wake up (fewer than 10 times in 10 s)" '[ $((w2 - w1)) -lt 10 ]'
    check "the next key brings it back and its note is rendered" '[ -n "$resumed" ] && [ -n "$resume_call" ]'
  fi
}

for mode in "${modes[@]}"; do run_mode "$mode"; done

echo "$server, null sink; $(nproc) cores; cycles PipeWire logged as not finished in time: $(grep -c "graph not finished" "$work/pipewire.log")"
printf '%-11s %-10s %8s %9s %13s %9s %10s %9s %9s %8s\n' mode output "quant us" "node lat" "xruns us/ref" "idle wk/s" "idle state" "resume us" "1st us" "play us"
for line in "${results[@]}"; do echo "$line"; done
for line in "${notes[@]}"; do echo "$line"; done
echo "quant: the graph's period while playing (pw-profiler); node lat: our stream's node.latency (pw-dump);"
echo "xruns: our stream / the reference client at the same latency, from the server's log; idle wk/s: context"
echo "switches of all our threads per second 10-20 s after Ctrl released every note; resume: the time to"
echo "bring the paused output back; 1st: note-on to its first rendered period for the first note after"
echo "silence (resume included); play: the same, median while playing."
if [ "$check_only" = 1 ]; then
  echo "sound server: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
fi
