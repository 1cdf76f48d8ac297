#!/usr/bin/env bash
# The program's notes reach other programs through its JACK MIDI port, and
# the run is recorded: a dummy JACK server, jack_midi_dump connected to our
# port, four keys typed into the program under Xvfb. Every note-on that
# reaches the port gets its note-off, also those still sounding when the
# port goes (the program closes), and the take holds the same notes.
#   studio_jack_test.sh BUILD_DIR
set -uo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/virtual_display.sh"
virtual_display oriwen-jack "$build/platform/linux/oriwen"
fails=0
check() { if eval "$2"; then echo "ok - $1"; else echo "FAIL - $1"; fails=$((fails + 1)); fi; }

# A JACK server of our own, found by its name only by this test's clients.
export JACK_DEFAULT_SERVER=oriwen-test-$$ JACK_NO_AUDIO_RESERVATION=1
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
pids+=("$!")
for _ in $(seq 50); do jack_lsp >/dev/null 2>&1 && break; sleep 0.1; done
stdbuf -oL jack_midi_dump >"$work/dump.log" 2>&1 &
pids+=("$!")
for _ in $(seq 50); do jack_lsp 2>/dev/null | grep -q '^midi-monitor:input' && break; sleep 0.1; done

cd "$work"
"$work/bin/oriwen" --wav-file "$work/out.wav" --midi-out jack --record "$work/take.mid" \
  >"$work/oriwen.log" 2>&1 &
program=$!
pids+=("$program")
port=""
for _ in $(seq 100); do
  port=$(jack_lsp 2>/dev/null | grep -m1 '^Oriwen电子琴:' || true)
  [ -n "$port" ] && break
  sleep 0.1
done
check "the program opens a JACK MIDI port named Oriwen电子琴 ($port)" '[ -n "$port" ]'
jack_connect "$port" midi-monitor:input
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  sleep 0.1
done
check "the main window shows" '[ -n "$window" ]'
xdotool windowfocus --sync "${window:-0}" 2>/dev/null
sleep 0.5
for key in a s d f; do xdotool key "$key"; sleep 0.2; done
sleep 0.5
# Four note-ons (status 9n, velocity 7F) reached the port.
ons() { grep -c ' note on ' "$work/dump.log"; }
check "four typed keys reach jack_midi_dump through our port ($(ons))" '[ "$(ons)" = 4 ]'
# The program closes as at the end of a session; its notes are still
# sounding (no rest on release by default).
kill -TERM "$program"
wait "$program"
check "the program ends with code 0" '[ $? = 0 ]'
sleep 0.3
offs() { grep -c ' note off ' "$work/dump.log"; }
check "the port gets a note-off for each of them before it goes ($(offs))" '[ "$(offs)" = 4 ]'
check "the take is written" '[ -s "$work/take.mid" ]'
/usr/bin/python3 - "$work/take.mid" <<'PY' && echo "ok - the take holds four note-ons, each with its note-off" || { echo "FAIL - the take"; fails=$((fails + 1)); }
import sys, mido
f = mido.MidiFile(sys.argv[1])
events = [m for t in f.tracks for m in t if m.type in ("note_on", "note_off")]
ons = [m for m in events if m.type == "note_on" and m.velocity > 0]
offs = [m for m in events if m.type == "note_off" or m.velocity == 0]
print(f"   take: type {f.type}, {len(f.tracks)} tracks, {len(ons)} note-ons, {len(offs)} note-offs")
sys.exit(0 if f.type == 1 and len(ons) == 4 and sorted((m.channel, m.note) for m in ons) == sorted((m.channel, m.note) for m in offs) else 1)
PY

# The ALSA sequencer port, where the kernel has a sequencer.
if [ -e /dev/snd/seq ]; then
  "$work/bin/oriwen" --midi-out alsa --wav-file "$work/alsa.wav" >"$work/alsa.log" 2>&1 &
  alsa=$!
  pids+=("$alsa")
  for _ in $(seq 100); do aconnect -o 2>/dev/null | grep -q 'Oriwen电子琴' && break; sleep 0.1; done
  check "an ALSA sequencer port named Oriwen电子琴 is there" 'aconnect -o | grep -q "Oriwen电子琴"'
  kill -TERM "$alsa"; wait "$alsa"
else
  echo "skip - no ALSA sequencer on this machine (/dev/snd/seq): the ALSA port is not tried"
  "$work/bin/oriwen" --midi-out alsa --wav-file "$work/alsa.wav" >"$work/alsa.log" 2>&1
  code=$?
  check "--midi-out alsa without a sequencer is refused with code 1, saying why (code $code)" \
    '[ "$code" = 1 ] && grep -q "no ALSA sequencer" "$work/alsa.log"'
fi
if [ "$fails" -ne 0 ]; then
  echo "--- jack_midi_dump"; cat "$work/dump.log"; echo "--- oriwen"; cat "$work/oriwen.log"
  echo "FAIL: $fails"; exit 1
fi
echo "PASS"
