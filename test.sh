#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
# Usage: ./test.sh [asan | soak | fuzz | web] [extra ctest arguments...]
#   asan  every test under the address and undefined-behaviour sanitizers (build-asan/)
#   soak  the soak: DRIBO_SOAK_GAMES autoplay games (default 2000) under the sanitizers
#   fuzz  each fuzz target for DRIBO_FUZZ_SECONDS (default 20), built with clang (build-fuzz/)
#   web   the page in WebAssembly (build-web/): the unit tests under node, the page in headless
#         Chromium (CTest label web)
# DRIBO_JOBS sets how many builds and tests run at once (default: all cores).
set -euo pipefail
cd "$(dirname "$0")"

preset=default
build=default
case "${1:-}" in
  asan) preset=asan build=asan ;;
  soak) preset=soak build=asan ;;
  fuzz) preset=fuzz build=fuzz ;;
  web) preset=web build=web ;;
esac
[ "$preset" != default ] && shift
jobs="${DRIBO_JOBS:-$(nproc)}"

if [ "$preset" = fuzz ]; then
  scripts/install-deps.sh fuzz
else
  scripts/install-deps.sh
fi
if [ "$preset" = web ]; then
  DRIBO_WEB_JOBS="$jobs" scripts/install-web-deps.sh >/dev/null
fi
scripts/configure.sh "$build"
cmake --build --preset "$build" -j"$jobs"
ctest --preset "$preset" -j"$jobs" "$@"
