#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with, then configures
# the build directories. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libglm-dev nlohmann-json3-dev libcurl4-openssl-dev libicu-dev
  libfreetype-dev libfontconfig-dev libharfbuzz-dev fonts-dejavu-core
  fonts-noto-core fonts-material-design-icons-iconfont
  libcpp-httplib-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  espeak-ng libsndfile1-dev
  python3-jsonschema
  libsdl2-dev libepoxy-dev libpng-dev libjpeg-dev libasound2-dev
  libtinygltf-dev libstb-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0 imagemagick
  clang libclang-rt-dev
  libopencv-core-dev libopencv-imgproc-dev libopencv-features2d-dev libopencv-calib3d-dev
  libopencv-video-dev libopencv-videoio-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node and npm for the glTF validator; a machine whose Node already brings its own npm keeps it
# (Debian's npm package would not install beside such a Node).
if ! command -v node > /dev/null || ! command -v npm > /dev/null; then
  for p in nodejs npm; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
fi
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
# The Khronos glTF validator that the model test runs, at the version its lockfile pins.
(cd tools/validate_models && npm ci --no-audit --no-fund --loglevel=error)
# Line tables are all the debug information the test builds keep (stack traces with files and
# lines, from gdb and the sanitizers): full debug information costs about a fifth more compile
# time, and make test must fit a small machine. A build of one's own for a debugger can add -g.
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARC_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
# The benchmarks build in a folder of their own (--with-benchmarks): a test build configured with
# them on is switched back, so that make test never builds them.
if grep -qs '^ARC_BENCHMARKS:BOOL=ON$' build/CMakeCache.txt; then
  cmake -S . -B build -DARC_BENCHMARKS=OFF > /dev/null
fi
for flag in "$@"; do
  case "$flag" in
    --with-benchmarks)
      [ -f build-bench/build.ninja ] || cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DARC_BENCHMARKS=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" ;;
    --with-sanitizers)
      [ -f build-asan/build.ninja ] || cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARC_SANITIZE=ON \
        -DARC_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS_DEBUG="-g1" ;;
    --with-fuzzing)
      [ -f build-fuzz/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARC_FUZZ=ON -DARC_BENCHMARKS=OFF ;;
  esac
done
