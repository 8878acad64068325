#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
# Usage: ./test.sh [asan] [extra ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")"

preset=default
if [ "${1:-}" = "asan" ]; then
  preset=asan
  shift
fi

scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)" "$@"
