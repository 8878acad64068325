#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Extra arguments go to the game program,
# e.g. ./run.sh --headless --frames 600
# ./run.sh web builds the page and serves it on 127.0.0.1 (port DRIBO_WEB_PORT, default 8080; any
# free one when that is taken) until Ctrl-C; the address is printed.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
if [ "${1:-}" = "web" ]; then
  jobs="${DRIBO_JOBS:-$(nproc)}"
  DRIBO_WEB_JOBS="$jobs" scripts/install-web-deps.sh >/dev/null
  cmake --preset web >/dev/null
  cmake --build --preset web -j"$jobs" --target dribo-page
  exec /usr/bin/python3 -B tests/web/serve.py build-web/web "${DRIBO_WEB_PORT:-8080}"
fi
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
exec build/src/hosts/desktop/dribo "$@"
