#!/usr/bin/env bash
# The wall time of a headless start (--headless --frames 1 --fixed-delta) against a trivial
# program that links exactly the shared libraries the app links (the app's DT_NEEDED entries:
# its start is the loader's and the libraries' own work, nothing of the app's), each run RUNS
# times pinned to one core, the median of each and their ratio (the goal: at most 1.25). Also
# the shared libraries each maps, and the app's with a camera flag (the camera stack opened).
#   usage: bench/startup_ratio.sh [APP] [CORE] [RUNS]   (default: build/ar-companion, core 1, 41 runs)
# The check of the sample package is remembered in a cache folder of the script's own, filled
# by a first run, so the figure is that of every start after the first.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
app=$(realpath "${1:-$here/build/ar-companion}")
core=${2:-1}
runs=${3:-41}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config

# The trivial program: main returns 0, linked (no --as-needed) against the app's libraries.
needed=$(readelf -d "$app" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
libs=()
for lib in $needed; do libs+=("-l:$lib"); done
echo 'int main() { return 0; }' > "$work/trivial.c"
cc -O2 -o "$work/trivial" "$work/trivial.c" -Wl,--no-as-needed "${libs[@]}"

# The median wall time of RUNS runs of a command, in milliseconds.
median_ms() {
  local times=()
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s%N)
    taskset -c "$core" "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" 'NR == int((n + 1) / 2) { printf "%.2f", $1 / 1000 }'
}

start_app=("$app" --headless --frames 1 --fixed-delta --config-dir "$work/config")
"${start_app[@]}" > /dev/null 2>&1  # the first start checks the package and remembers the pass
libraries() { LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -c 'file=.*\[0\];  \(needed\|dynamically loaded\)' || true; }
echo "shared libraries: headless start $(libraries "${start_app[@]}"), trivial program $(libraries "$work/trivial"), with --video $(libraries "${start_app[@]}" --video no-such-clip.mp4)"
app_ms=$(median_ms "${start_app[@]}")
trivial_ms=$(median_ms "$work/trivial")
echo "headless start ${app_ms} ms, trivial program ${trivial_ms} ms (median of $runs, core $core)"
awk -v a="$app_ms" -v t="$trivial_ms" 'BEGIN { printf "ratio %.2f (goal: at most 1.25)\n", a / t }'
