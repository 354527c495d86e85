#!/usr/bin/env bash
# Builds the program and what it runs (the simulator worker, the waveform
# viewer, its installed data), and nothing else (no tests, no benchmarks),
# into build/ and starts it; arguments are passed to the program. Without arguments it
# opens the filter example's profile, when the example has one. The first run installs
# the build dependencies and configures the build; later runs rebuild only
# what changed since, so an unchanged tree starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
# Paths relative to the checkout, so clones in other folders share the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
if ! grep -qsx 'CORVANT_BUILD_TESTS:BOOL=OFF' "$build/CMakeCache.txt"; then
  scripts/deps.sh
  echo "run: configuring $build/ (the first build takes a few minutes)"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANT_BUILD_TESTS=OFF \
    -DCORVANT_BUILD_BENCH=OFF -DCORVANT_BUILD_FUZZ=OFF -DCORVANT_SANITIZE=OFF >/dev/null
fi
echo "run: building corvant, its simulator worker and its waveform viewer in $build/"
cmake --build "$build" --target corvant -j "$(nproc)"
if [ $# -eq 0 ]; then
  for profile in examples/sallen_key/*.qxp; do
    [ -f "$profile" ] && set -- "$PWD/$profile"
    break
  done
fi
echo "run: starting $build/bin/corvant $*"
exec "$build/bin/corvant" "$@"
