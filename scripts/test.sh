#!/usr/bin/env bash
# Builds Corvant with clang 14, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test under CTest, headless. The same build makes the
# libFuzzer targets, which scripts/fuzz.sh can run from it (CI does), so the
# sources are compiled once for both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --fuzz
build=${CORVANT_TEST_BUILD:-build-ci-clang}
# Paths relative to the checkout, so clones in other folders share the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
jobs=${CORVANT_JOBS:-$(nproc)}
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCORVANT_SANITIZE=ON -DCORVANT_BUILD_TESTS=ON -DCORVANT_BUILD_FUZZ=ON \
  -DCORVANT_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
# clang 14's leak checker records the dynamic thread-local blocks it sees
# handed out, and with this glibc it now and then records a bogus one: its
# scan at exit then crashes ("Tracer caught signal 11") after every test has
# passed. Without that record the blocks are still found through the
# threads' own pointers to them, so no leak goes unseen.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs"
