#!/usr/bin/env bash
# Runs every libFuzzer program of build-fuzz (one per fuzz/<name>_fuzz.cpp) for SECONDS each
# (default 20), starting from its seed corpus fuzz/corpus/<name>/ (and with the words of
# fuzz/<name>.dict when there is one, for inputs whose names matter). Inputs it finds go to
# build-fuzz/corpus/<name>/, so the seeds in the tree stay as they are; an input that crashes
# goes to build-fuzz/artifacts/<name>/. One line per program gives its executions and crashes;
# the exit status is non-zero when any program crashed.
set -uo pipefail

seconds=${1:-20}
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

status=0
for source in fuzz/*_fuzz.cpp; do
  program=$(basename "$source" .cpp)
  name=${program%_fuzz}
  work=build-fuzz/corpus/$name
  artifacts=build-fuzz/artifacts/$name
  log=build-fuzz/fuzz/$name.log
  mkdir -p "$work" "$artifacts"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/fuzz/$program" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "${dict[@]}" "$work" "${seeds[@]}" >"$log" 2>&1
  code=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  crashes=$(grep -c 'Test unit written to' "$log")
  echo "$name: ${runs:-?} executions in $seconds s, $crashes crash(es), exit $code (log: $log)"
  if [ "$code" -ne 0 ]; then
    status=1
    grep -B2 -A25 'ERROR\|fuzz check failed\|runtime error' "$log" | head -60
  fi
done
exit "$status"
