#!/usr/bin/env bash
# Builds the analysis server and its tests with clang 14 and ThreadSanitizer,
# in a build folder of their own, and runs them under CTest. The server is
# Qt-free, so only its test programs and what they link are built, with the
# precompiled headers of any clang build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --fuzz
build=${CORVANT_TSAN_BUILD:-build-tsan}
jobs=${CORVANT_JOBS:-$(nproc)}
# Paths relative to the checkout, so clones in other folders share the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# ThreadSanitizer needs some optimisation to run at a useful speed, and line
# tables (-g1) are all that its reports need; -O1 compiles faster than -O2,
# and the tests take barely longer.
flags="-O1 -g1 -DNDEBUG -fsanitize=thread -fno-omit-frame-pointer"
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" \
  -DCORVANT_SANITIZE=OFF -DCORVANT_BUILD_TESTS=ON -DCORVANT_BUILD_BENCH=OFF -DCORVANT_BUILD_FUZZ=OFF

# Every test of the server is a program of the same name; the worker program
# the simulator pool starts is built with them when the build has one.
mapfile -t tests < <(ctest --test-dir "$build" -N -R '^corvant_server' | sed -n 's/^ *Test *#[0-9]*: *//p')
if [[ ${#tests[@]} -eq 0 ]]; then
  echo "No server tests found in $build" >&2
  exit 1
fi
targets=("${tests[@]}")
# grep reads the whole list: quitting at the first match would cut the pipe
# and fail the build tool, and with it the test, under pipefail. Ninja's own
# list, since "--target help" builds the help/ folder's pages instead.
if ninja -C "$build" -t targets all | grep '^[^ ]*corvant_simworker:' >/dev/null; then
  targets+=(corvant_simworker)
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
ctest --test-dir "$build" --output-on-failure -j "$jobs" -R '^corvant_server'
