#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Corvant
# need (xdg-utils: log files, web pages and documents open with the desktop's
# opener); with --bench also Google Benchmark, for the benchmarks in bench/,
# and with --fuzz clang 14 and its libFuzzer, for scripts/fuzz.sh.
set -euo pipefail
packages=(build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev libgl-dev tcl8.6-dev tcl8.6 libgtest-dev
  nlohmann-json3-dev libngspice0-dev libgsl-dev dbus xdg-utils)
for option in "$@"; do
  case "$option" in
    --bench) packages+=(libbenchmark-dev) ;;
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    *) echo "usage: $0 [--bench] [--fuzz]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
