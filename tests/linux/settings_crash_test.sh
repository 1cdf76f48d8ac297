#!/usr/bin/env bash
# Kills the headless program (oriwen-driver) with SIGKILL at random moments
# around its save at exit, many times. Every settings file left must be whole:
# the file as it was, or the file a complete save gives, never a mix, once
# the next start has put back what a killed save kept beside it. After the
# next save no other file may remain.
#   settings_crash_test.sh DRIVER [RUNS] [SECONDS] [rename|in-place]
# It stops after RUNS kills or SECONDS (a sanitizer build is slow), whichever
# comes first, but not before 50 kills; in-place runs all RUNS kills.
# rename: the save's usual path, a new file renamed over the old one.
# in-place: the settings file is a bind mount, so that the rename fails
# (EBUSY) and the save rewrites the file itself; the file is some megabytes.
# This needs root and mount; without them the test is skipped (exit 77). It
# runs in a mount namespace of its own, so nothing stays mounted.
set -euo pipefail
driver=$1
runs=${2:-300}
budget=${3:-40}
mode=${4:-rename}
least=50
if [ "$mode" = in-place ]; then
  least=$runs
  if [ -z "${ORIWEN_IN_NAMESPACE:-}" ]; then
    if [ "$(id -u)" -ne 0 ] || ! unshare -m --propagation private true 2>/dev/null; then
      echo "SKIP: the in-place path needs root and mount namespaces"
      exit 77
    fi
    exec env ORIWEN_IN_NAMESPACE=1 unshare -m --propagation private bash "$0" "$@"
  fi
fi
work=$(mktemp -d)
trap 'umount "$work/dir/电子琴设置.ini" 2>/dev/null || true; rm -rf "$work"' EXIT
dir=$work/dir
mkdir "$dir"
file="$dir/电子琴设置.ini"
copy="$dir/.电子琴设置.ini.oriwen-copy"

# A user's file without the program's keys, so that the save changes it and
# takes a moment: about 150 KB, or 4 MB for the in-place path.
lines=2500
[ "$mode" = in-place ] && lines=80000
{
  printf '; 我的设置\r\n[我的节]\r\n'
  seq 1 "$lines" | awk '{ printf "key%d=%050d\r\n", $1, $1 }'
  printf '[其他]\r\n主音=3\r\n'
} | iconv -f UTF-8 -t GBK >"$work/before"
printf 'start dir=%s\nkey-down 81\nkey-up 81\nclose\n' "$dir" >"$work/script"
# A start that saves nothing: it only puts back what a killed save kept.
printf 'start dir=%s\n' "$dir" >"$work/restart"

cp "$work/before" "$file"
if [ "$mode" = in-place ]; then
  if ! mount --bind "$file" "$file"; then
    echo "SKIP: cannot bind-mount a file here"
    exit 77
  fi
  if mv "$file" "$file.moved" 2>/dev/null; then
    echo "FAIL: a rename over the bind-mounted file succeeded"
    exit 1
  fi
fi

# The file a whole save gives, and how long a whole run takes.
start=$(date +%s%N)
"$driver" "$work/script" >/dev/null
span_us=$((($(date +%s%N) - start) / 1000))
cp "$file" "$work/after"
if cmp -s "$work/before" "$work/after"; then
  echo "FAIL: the save did not change the file"
  exit 1
fi

old=0 new=0 leftovers=0 copies=0 done_runs=0
began=$(date +%s)
for run in $(seq 1 "$runs"); do
  if [ "$run" -gt "$least" ] && [ $(($(date +%s) - began)) -ge "$budget" ]; then break; fi
  done_runs=$run
  cp "$work/before" "$file"
  # Most kills land in the second half of the run, where the save is.
  delay_us=$((span_us / 6 + (span_us * RANDOM) / 32768))
  "$driver" "$work/script" >/dev/null 2>&1 &
  pid=$!
  sleep "$((delay_us / 1000000)).$(printf '%06d' $((delay_us % 1000000)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  leftovers=$((leftovers + $(find "$dir" -name '.电子琴设置.ini.oriwen-save.*' | wc -l)))
  if [ -e "$copy" ]; then
    # Killed while the file itself was being written: the next start puts
    # the old file back.
    copies=$((copies + 1))
    "$driver" "$work/restart" >/dev/null
    if [ -e "$copy" ]; then
      echo "FAIL: run $run: the next start left the copy of the old file"
      exit 1
    fi
  fi
  if cmp -s "$file" "$work/before"; then
    old=$((old + 1))
  elif cmp -s "$file" "$work/after"; then
    new=$((new + 1))
  else
    echo "FAIL: run $run left a damaged settings file ($(stat -c %s "$file") bytes)"
    exit 1
  fi
done

# The next save removes what killed saves left.
"$driver" "$work/script" >/dev/null
remaining=$(find "$dir" -mindepth 1 ! -name '电子琴设置.ini' | wc -l)
echo "$mode: $done_runs kills in a run of ${span_us} us: $old old files, $new new files," \
  "0 damaged, 0 lost; copies of the old file put back at the next start: $copies;" \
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
