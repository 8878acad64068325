#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Extra arguments go to the game program,
# e.g. ./run.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
exec build/src/hosts/desktop/dribo "$@"
