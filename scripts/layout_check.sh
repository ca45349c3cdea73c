#!/usr/bin/env bash
# Holds every screen state of tests/app/screen_states.txt at every window size (1280x720,
# 720x1280, 1080x1920, 640x480) in English and Arabic: the layout rules and, at 1280x720 and
# 720x1280, the goldens; and the other golden pictures of the window tests (the tests named
# *AsItsGolden, a model of each alpha mode say). make test holds 1280x720 alone. The cases are
# split into JOBS shards that run side by side; each shard's output goes to
# build/layout-check/shard-N.txt, and the failures of all of them are printed at the end.
#   usage: layout_check.sh JOBS   (ARC_UPDATE_GOLDENS=1 rewrites the goldens instead)
set -uo pipefail
jobs=${1:-2}
here=$(cd "$(dirname "$0")/.." && pwd)
out=$here/build/layout-check
rm -rf "$out" && mkdir -p "$out"
pids=()
for ((i = 0; i < jobs; i++)); do
  ARC_ALL_SCREEN_SIZES=1 GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i \
    "$here/build/tests_app" --gtest_filter='Window/ScreenStates.*:*.*AsItsGolden' > "$out/shard-$i.txt" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
if [ "$status" -ne 0 ]; then
  grep -h -B2 -A2 'new layout failure\|no longer happens\|of the pixels differ\|no golden\|Failure$' "$out"/shard-*.txt
  grep -h '^\[  FAILED  \] [A-Za-z/]*\.' "$out"/shard-*.txt
fi
grep -h '^\[==========\].*ran' "$out"/shard-*.txt
exit "$status"
