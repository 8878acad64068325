#!/usr/bin/env bash
# Installs what is missing, builds the game program (only it: tests are ./test.sh's job) and starts
# it. Extra arguments go to the game program, e.g. ./run.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
if ! cmake --preset default >/dev/null; then
  echo "run.sh: configuring the build failed (cmake --preset default); its errors are above" >&2
  exit 1
fi
if ! cmake --build --preset default -j"$(nproc)" --target dribo; then
  echo "run.sh: building the game program failed (cmake --build --preset default --target dribo);" \
    "the compiler's errors are above" >&2
  exit 1
fi
exec build/src/hosts/desktop/dribo "$@"
