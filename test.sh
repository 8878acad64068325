#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
# Usage: ./test.sh [asan|web] [extra ctest arguments...]
#   asan  the debug build with address and undefined-behaviour sanitizers (build-asan/)
#   web   the page in WebAssembly (build-web/): the unit tests under node, the page in headless
#         Chromium (CTest label web)
# DRIBO_JOBS sets how many builds and tests run at once (default: all cores).
set -euo pipefail
cd "$(dirname "$0")"

preset=default
if [ "${1:-}" = "asan" ] || [ "${1:-}" = "web" ]; then
  preset="$1"
  shift
fi
jobs="${DRIBO_JOBS:-$(nproc)}"

scripts/install-deps.sh
if [ "$preset" = "web" ]; then
  DRIBO_WEB_JOBS="$jobs" scripts/install-web-deps.sh >/dev/null
fi
cmake --preset "$preset"
cmake --build --preset "$preset" -j"$jobs"
ctest --preset "$preset" -j"$jobs" "$@"
