#!/usr/bin/env bash
# Builds the program and what it runs (the simulator worker, the waveform
# viewer, its installed data) with the Tcl module for a plain tclsh, and
# nothing else (no tests, no benchmarks), into build/ and starts it;
# arguments are passed to the program. Without arguments it opens the filter
# example's profile in a copy of the example in build/example/ (made on the
# first such start, kept afterwards), so that a run never writes into the
# checkout. The first run installs the build dependencies and configures the
# build; later runs rebuild only what changed since, so an unchanged tree
# starts at once.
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
echo "run: building corvant, its simulator worker, its waveform viewer and the Tcl module in $build/"
cmake --build "$build" --target corvant corvanta -j "$(nproc)"
if [ $# -eq 0 ] && [ -f examples/sallen_key/sallen_key.qxp ]; then
  example="$build/example/sallen_key"
  if [ ! -f "$example/sallen_key.qxp" ]; then
    mkdir -p "$example"
    cp examples/sallen_key/*.cir examples/sallen_key/*.qxp examples/sallen_key/*.sim examples/sallen_key/*.vtl \
      "$example/"
    echo "run: copied the filter example to $example/"
  fi
  set -- "$PWD/$example/sallen_key.qxp"
fi
echo "run: starting $build/bin/corvant $*"
exec "$build/bin/corvant" "$@"
