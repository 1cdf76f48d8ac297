#!/usr/bin/python3
"""A take played by a real MIDI file player: FluidSynth renders it to a WAV
and the notes start in the sound where they were played.

usage: render_take.py TAKE_TOOL WORK_DIRECTORY SOUNDFONT
"""
import array
import subprocess
import sys
import wave

TOOL, WORK, SOUNDFONT = sys.argv[1:4]
RATE = 48000
played = [300, 800, 1250, 1900, 2331, 2801]  # ms from the start of the take
script = ["program 0 1 0", "program 0 2 0", "start 0"]
for i, t in enumerate(played):
    channel = 1 + i % 2  # two rows, two tracks
    # one note throughout, so that the soundfont's sample starts the same way
    script += [f"on {t} {channel} 60", f"off {t + 100} {channel} 60"]
script.append("stop 3300 render")
out = subprocess.run([TOOL, WORK], input="\n".join(script) + "\n", capture_output=True,
                     text=True, check=True).stdout.strip()
assert out.startswith("saved "), out
midi = out[len("saved "):]
wav = WORK + "/render.wav"
subprocess.run(["fluidsynth", "-ni", "-q", "-F", wav, "-r", str(RATE), "-o", "synth.reverb.active=0",
                "-o", "synth.chorus.active=0", SOUNDFONT, midi], check=True, capture_output=True)

with wave.open(wav) as w:
    channels, width = w.getnchannels(), w.getsampwidth()
    assert width == 2, "16-bit samples"
    samples = array.array("h", w.readframes(w.getnframes()))
left = samples[::channels]

# The loudness of each millisecond; a note starts where the sound crosses a
# tenth of the loudest after at least 50 ms below it (the notes are short
# and far apart, so what is left of one is well below that).
step = RATE // 1000
level = [max(abs(s) for s in left[i:i + step]) for i in range(0, len(left) - step, step)]
threshold = max(level) * 0.1
onsets, below = [], 50
for ms, v in enumerate(level):
    if v >= threshold:
        if below >= 50:
            onsets.append(ms)
        below = 0
    else:
        below += 1
print("played at", played)
print("heard at ", onsets)
# Where the sound rises lags the note by the sample's own attack, the same
# for every note; the notes must keep their places to within 2 ms.
lags = [a - b for a, b in zip(onsets, played)]
if len(onsets) != len(played) or not 0 <= min(lags) <= 10 or max(lags) - min(lags) > 2:
    print("FAIL: the rendered notes do not start where they were played")
    sys.exit(1)
print(f"PASS: every note sounds {min(lags)}..{max(lags)} ms after where it was played")
