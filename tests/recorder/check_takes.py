#!/usr/bin/python3
"""Takes written by the recorder, read back by an independent reader (mido).

usage: check_takes.py TAKE_TOOL WORK_DIRECTORY

Each case plays a script of timed messages into the recorder (through
oriwen-take-tool), reads the file with mido and compares every note-on,
note-off and program change, its track and its time, with what was played.
"""
import os
import random
import subprocess
import sys

import mido

TOOL, WORK = sys.argv[1], sys.argv[2]
ROW_NAMES = {1: "一排", 2: "二排", 3: "三排", 4: "四排", 5: "五排", 6: "虚拟琴键"}
failures = []


def run(script):
    out = subprocess.run([TOOL, WORK], input=script, capture_output=True, text=True, check=True)
    return out.stdout.split("\n")[0]


def read(path):
    """Per track: name and [(ms, kind, channel, value)] with absolute times."""
    f = mido.MidiFile(path)
    assert f.type == 1, f"type {f.type}"
    tracks = []
    for track in f.tracks:
        ms, name, events = 0, None, []
        tempo = 500000
        for m in track:
            ms += m.time  # one tick is one millisecond at the stated tempo
            if m.type == "track_name":
                name = m.name.encode("latin1").decode("utf-8")
            elif m.type == "set_tempo":
                tempo = m.tempo
            elif m.type in ("note_on", "note_off", "program_change"):
                kind = "off" if m.type == "note_off" or (m.type == "note_on" and m.velocity == 0) else m.type
                kind = {"note_on": "on", "program_change": "program"}.get(kind, kind)
                value = m.program if m.type == "program_change" else m.note
                events.append((ms, kind, m.channel, value))
        assert tempo == 500000 and f.ticks_per_beat == 500, "1 tick = 1 ms"
        tracks.append((name, events))
    return tracks


def check(what, script, expected_tracks):
    line = run(script)
    if expected_tracks is None:
        if line != "empty":
            failures.append(f"{what}: expected no file, got {line}")
        return
    if not line.startswith("saved "):
        failures.append(f"{what}: {line}")
        return
    path = line[len("saved "):]
    tracks = read(path)
    os.remove(path)
    got = [(name, events) for name, events in tracks[1:]]
    if tracks[0][0] != "Oriwen电子琴" or tracks[0][1]:
        failures.append(f"{what}: first track {tracks[0]}")
    if got != expected_tracks:
        failures.append(f"{what}:\n  expected {expected_tracks}\n  got      {got}")


# Several rows and the on-screen keyboard, each with its instrument first.
check("rows and the on-screen keyboard",
      "program 0 1 0\nprogram 0 2 40\nprogram 0 6 20\nstart 1000\n"
      "on 1500 1 60\non 1501 2 72\noff 1700 1 60\non 2000 6 64\noff 2250 6 64\noff 2600 2 72\n"
      "stop 3000 rows\n",
      [("一排", [(0, "program", 1, 0), (500, "on", 1, 60), (700, "off", 1, 60)]),
       ("二排", [(0, "program", 2, 40), (501, "on", 2, 72), (1600, "off", 2, 72)]),
       ("虚拟琴键", [(0, "program", 6, 20), (1000, "on", 6, 64), (1250, "off", 6, 64)])])

# A note held at the stop is closed there; a row whose notes are never
# released (no rest on release) gets its offs at the stop too.
check("held at the stop",
      "program 0 3 0\nstart 0\non 100 3 50\non 200 3 52\noff 300 3 52\nstop 900 held\n",
      [("三排", [(0, "program", 3, 0), (100, "on", 3, 50), (200, "on", 3, 52),
                 (300, "off", 3, 52), (900, "off", 3, 50)])])

# A note played again while it sounds is closed first; note-offs of notes
# that do not sound (all notes off) are left out; a change of instrument
# during the take stays where it was made.
check("pairs",
      "program 0 1 0\nstart 0\non 10 1 60\non 20 1 60\noff 30 1 60\noff 31 1 60\noff 32 1 61\n"
      "program 40 1 7\non 50 1 62\nstop 60 pairs\n",
      [("一排", [(0, "program", 1, 0), (10, "on", 1, 60), (20, "off", 1, 60), (20, "on", 1, 60),
                 (30, "off", 1, 60), (40, "program", 1, 7), (50, "on", 1, 62), (60, "off", 1, 62)])])

# Nothing played: no file.
check("empty take", "start 0\nprogram 10 1 0\noff 20 1 60\nstop 30 empty\n", None)

# Long times: twenty minutes between two notes (four-byte delta times).
check("long gaps",
      "program 0 4 0\nstart 0\non 5 4 60\non 1200005 4 61\nstop 1200010 long\n",
      [("四排", [(0, "program", 4, 0), (5, "on", 4, 60), (1200005, "on", 4, 61),
                 (1200010, "off", 4, 60), (1200010, "off", 4, 61)])])

# Save what was just played: from the first note after 30 s without a note,
# with the instrument of that moment.
check("the last idea",
      "program 0 5 0\non 1000 5 60\noff 1100 5 60\nprogram 20000 5 33\non 40000 5 64\n"
      "off 40300 5 64\non 41000 5 65\nrecent 45000 recent\n",
      [("五排", [(0, "program", 5, 33), (0, "on", 5, 64), (300, "off", 5, 64), (1000, "on", 5, 65),
                 (5000, "off", 5, 65)])])
check("nothing just played", "program 0 1 0\nrecent 45000 none\n", None)

# A random performance on all six channels: every message where it was played.
rng = random.Random(20)
script, t, sounding = ["start 0"], 0, set()
expected = {c: [] for c in range(1, 7)}
for c in range(1, 7):
    script.append(f"program 0 {c} {c * 7}")
    expected[c].append((0, "program", c, c * 7))
for _ in range(400):
    t += rng.choice([0, 1, 3, 17, 120, 999])
    c, n = rng.randint(1, 6), rng.randint(36, 96)
    if (c, n) in sounding:
        script.append(f"off {t} {c} {n}")
        sounding.discard((c, n))
        expected[c].append((t, "off", c, n))
    else:
        script.append(f"on {t} {c} {n}")
        sounding.add((c, n))
        expected[c].append((t, "on", c, n))
end = t + 50
for c, n in sorted(sounding):
    expected[c].append((end, "off", c, n))
script.append(f"stop {end} random")
check("a random performance", "\n".join(script) + "\n",
      [(ROW_NAMES[c], expected[c]) for c in range(1, 7)])

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("PASS: every take read back by mido as it was played")
