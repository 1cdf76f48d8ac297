#!/usr/bin/env bash
# Kills the headless program (oriwen-driver) with SIGKILL at random moments
# around its save at exit, many times. Every settings file left must be whole:
# the file as it was, or the file a complete save gives, never a mix. After
# the next save no temporary file of a save may remain.
#   settings_crash_test.sh DRIVER [RUNS] [SECONDS]
# It stops after RUNS kills or SECONDS (a sanitizer build is slow), whichever
# comes first, but not before 50 kills.
set -euo pipefail
driver=$1
runs=${2:-300}
budget=${3:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir=$work/dir
mkdir "$dir"
file="$dir/电子琴设置.ini"

# A user's file of about 150 KB without the program's keys, so that the
# save changes it and takes a moment.
{
  printf '; 我的设置\r\n[我的节]\r\n'
  for i in $(seq 1 2500); do printf 'key%d=%050d\r\n' "$i" "$i"; done
  printf '[其他]\r\n主音=3\r\n'
} | iconv -f UTF-8 -t GBK >"$work/before"
printf 'start dir=%s\nkey-down 81\nkey-up 81\nclose\n' "$dir" >"$work/script"

# The file a whole save gives, and how long a whole run takes.
cp "$work/before" "$file"
start=$(date +%s%N)
"$driver" "$work/script" >/dev/null
span_us=$((($(date +%s%N) - start) / 1000))
cp "$file" "$work/after"
if cmp -s "$work/before" "$work/after"; then
  echo "FAIL: the save did not change the file"
  exit 1
fi

old=0 new=0 leftovers=0 done_runs=0
began=$(date +%s)
for run in $(seq 1 "$runs"); do
  if [ "$run" -gt 50 ] && [ $(($(date +%s) - began)) -ge "$budget" ]; then break; fi
  done_runs=$run
  cp "$work/before" "$file"
  # Most kills land in the second half of the run, where the save is.
  delay_us=$((span_us / 3 + (span_us * RANDOM) / 32768))
  "$driver" "$work/script" >/dev/null 2>&1 &
  pid=$!
  sleep "$((delay_us / 1000000)).$(printf '%06d' $((delay_us % 1000000)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if cmp -s "$file" "$work/before"; then
    old=$((old + 1))
  elif cmp -s "$file" "$work/after"; then
    new=$((new + 1))
  else
    echo "FAIL: run $run left a damaged settings file"
    exit 1
  fi
  leftovers=$((leftovers + $(find "$dir" -name '.电子琴设置.ini.oriwen-save.*' | wc -l)))
done

# The next save removes what killed saves left.
"$driver" "$work/script" >/dev/null
remaining=$(find "$dir" -mindepth 1 ! -name '电子琴设置.ini' | wc -l)
echo "$done_runs kills in a run of ${span_us} us: $old old files, $new new files, 0 damaged;" \
  "temporary files seen after kills: $leftovers, after the next save: $remaining"
if [ "$remaining" -ne 0 ]; then
  find "$dir" -mindepth 1
  echo "FAIL: files other than the settings file remain"
  exit 1
fi
if [ "$new" -eq 0 ] || [ "$old" -eq 0 ]; then
  echo "FAIL: the kills did not straddle the save (old $old, new $new)"
  exit 1
fi
echo "PASS"
