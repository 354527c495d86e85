#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz_*) with clang 14, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for the given
# number of seconds (default 60). Each target grows its own corpus in
# build-fuzz/corpus/<target>/, starting from its seeds (build-fuzz/seeds/
# <target>/, real inputs named where the target is declared); an input that
# makes a target fail is kept in build-fuzz/findings/<target>/ and the script
# fails.
#
#   --jobs N      runs N targets at once (default 1); each takes one core
#   --budget S    the whole run takes about S seconds, however many targets
#                 there are: each gets S * N / targets seconds (at least 1),
#                 never more than the seconds asked for
# CORVANT_JOBS bounds the build's parallel jobs (default: every core).
# CORVANT_FUZZ_BUILD names another build folder configured with
# -DCORVANT_BUILD_FUZZ=ON (scripts/test.sh's is), whose targets are run
# as it is configured: CI runs the fuzz targets of its test build.
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  echo "usage: $0 [seconds per target] [--jobs N] [--budget seconds]" >&2
  exit 2
}
seconds=60
jobs=1
budget=
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
    --budget) [ $# -ge 2 ] || usage; budget=$2; shift 2 ;;
    *) seconds=$1; shift ;;
  esac
done
for number in "$seconds" "$jobs" ${budget:+"$budget"}; do
  [[ "$number" =~ ^[1-9][0-9]*$ ]] || usage
done
scripts/deps.sh --fuzz
build=${CORVANT_FUZZ_BUILD:-build-fuzz}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
if [ -z "${CORVANT_FUZZ_BUILD:-}" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVANT_BUILD_FUZZ=ON -DCORVANT_SANITIZE=ON -DCORVANT_BUILD_TESTS=OFF -DCORVANT_BUILD_BENCH=OFF >/dev/null
elif ! grep -qsx 'CORVANT_BUILD_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "fuzz: $build is not a build configured with -DCORVANT_BUILD_FUZZ=ON" >&2
  exit 2
fi
# The target that gathers the fuzzers exists only once some folder has one.
# Ninja's own list: "--target help" builds the help/ folder's pages instead.
targets=$(ninja -C "$build" -t targets all)
if ! grep -q '^corvant_fuzzers:' <<<"$targets"; then
  echo "fuzz: no fuzz targets yet"
  exit 0
fi
cmake --build "$build" --target corvant_fuzzers -j "${CORVANT_JOBS:-$(nproc)}"

fuzzers=()
for fuzzer in "$build"/bin/fuzz_*; do
  [ -x "$fuzzer" ] && fuzzers+=("$fuzzer")
done
if [ -n "$budget" ]; then
  share=$((budget * jobs / ${#fuzzers[@]}))
  [ "$share" -ge 1 ] || share=1
  [ "$share" -lt "$seconds" ] && seconds=$share
fi

# Without the leak checker's record of dynamic thread-local blocks, as scripts/test.sh says why.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
export QT_QPA_PLATFORM=offscreen
# Runs one target; its status is the fuzzer's.
run() {
  local fuzzer=$1 name corpus findings seeds
  name=$(basename "$fuzzer")
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  seeds="$build/seeds/$name"
  mkdir -p "$corpus" "$findings"
  # New inputs go to the first folder only: the seeds stay as they are.
  local folders=("$corpus")
  [ -d "$seeds" ] && folders+=("$seeds")
  # A single input that takes more than ten seconds counts as a hang, and
  # one that makes the target grow past 2 GB as a runaway (an endless loop
  # that allocates as it goes shows as either): both are findings.
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${folders[@]}" >"$build/$name.log" 2>&1
}
# Waits for one running target and reports it.
declare -A running=()
failed=()
reap() {
  local pid status=0 name
  wait -n -p pid "${!running[@]}" || status=$?
  name=${running[$pid]}
  unset "running[$pid]"
  local executions
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$name.log" | tail -n 1)
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$build/$name.log"
    echo "fuzz: $name failed; the input is in $build/findings/$name/" >&2
    failed+=("$name")
  else
    echo "fuzz: $name ran ${executions:-?} inputs in ${seconds}s"
  fi
}
echo "fuzz: ${#fuzzers[@]} targets, ${seconds}s each, $jobs at once"
for fuzzer in "${fuzzers[@]}"; do
  while [ ${#running[@]} -ge "$jobs" ]; do reap; done
  run "$fuzzer" &
  running[$!]=$(basename "$fuzzer")
done
while [ ${#running[@]} -gt 0 ]; do reap; done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target ran ${seconds}s without a finding"
