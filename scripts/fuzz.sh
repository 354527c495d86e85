#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz_*) with clang 14, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for the given
# number of seconds (default 60). Each target grows its own corpus in
# build-fuzz/corpus/<target>/; an input that makes a target fail is kept in
# build-fuzz/findings/<target>/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds per target]" >&2
  exit 2
fi
scripts/deps.sh --fuzz
build=build-fuzz
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVANT_BUILD_FUZZ=ON -DCORVANT_SANITIZE=ON -DCORVANT_BUILD_TESTS=OFF -DCORVANT_BUILD_BENCH=OFF >/dev/null
# The target that gathers the fuzzers exists only once some folder has one.
# grep reads the whole list: stopping early would break ninja's pipe.
targets=$(cmake --build "$build" --target help)
if ! grep -q '^corvant_fuzzers:' <<<"$targets"; then
  echo "fuzz: no fuzz targets yet"
  exit 0
fi
cmake --build "$build" --target corvant_fuzzers -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
failed=()
for fuzzer in "$build"/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  echo "fuzz: $name for ${seconds}s"
  # A single input that takes more than ten seconds counts as a hang.
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" >"$build/$name.log" 2>&1; then
    tail -n 60 "$build/$name.log"
    echo "fuzz: $name failed; the input is in $findings/" >&2
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target ran ${seconds}s without a finding"
