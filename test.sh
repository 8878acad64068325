#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
# Usage: ./test.sh [asan | soak | fuzz] [extra ctest arguments...]
#   asan  every test under the address and undefined-behaviour sanitizers (build-asan/)
#   soak  the soak: DRIBO_SOAK_GAMES autoplay games (default 2000) under the sanitizers
#   fuzz  each fuzz target for DRIBO_FUZZ_SECONDS (default 20), built with clang (build-fuzz/)
set -euo pipefail
cd "$(dirname "$0")"

preset=default
build=default
case "${1:-}" in
  asan) preset=asan build=asan ;;
  soak) preset=soak build=asan ;;
  fuzz) preset=fuzz build=fuzz ;;
esac
[ "$preset" != default ] && shift

if [ "$preset" = fuzz ]; then
  scripts/install-deps.sh fuzz
else
  scripts/install-deps.sh
fi
cmake --preset "$build"
cmake --build --preset "$build" -j"$(nproc)"
# The tests wait about half their time (windows, child programs, real-time frames): two at a time
# per core keep the cores busy. The soak shares out its own processes; the fuzz targets never wait.
jobs=$(nproc)
if [ "$preset" = default ] || [ "$preset" = asan ]; then
  jobs=$((jobs * 2))
fi
ctest --preset "$preset" -j"$jobs" "$@"
