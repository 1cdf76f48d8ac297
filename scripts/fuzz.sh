#!/usr/bin/env bash
# Runs each libFuzzer target for a while (default 60 seconds each) and prints
# its coverage (edges covered, features, executions):
#   scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_profile_store fuzz_row_value fuzz_file_store fuzz_gbk fuzz_program)
scripts/install-deps.sh clang libclang-rt-14-dev cmake ninja-build
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 2 --target "${targets[@]}"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  extra=()
  case $target in
    fuzz_profile_store | fuzz_file_store) extra=(-dict=fuzz/settings.dict) ;;
    # Whole settings files from the start (fuzz/seeds holds a typical one).
    fuzz_program) extra=(-dict=fuzz/settings.dict -len_control=0 fuzz/seeds) ;;
  esac
  echo "== $target for ${seconds}s =="
  log=build/fuzz/$target.log
  status=0
  build/fuzz/fuzz/$target "$corpus" "${extra[@]}" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix=build/fuzz/ -print_final_stats=1 >"$log" 2>&1 || status=$?
  grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$log" || true
  echo "corpus: $(find "$corpus" -type f | wc -l) inputs"
  if [ "$status" -ne 0 ]; then
    tail -30 "$log"
    echo "$target FAILED (see $log)"
    exit 1
  fi
done
