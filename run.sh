#!/usr/bin/env bash
# Installs what is missing, builds the game program (only it: tests are ./test.sh's job) and starts
# it. Extra arguments go to the game program, e.g. ./run.sh --headless --frames 600
# ./run.sh web builds the page and serves it on 127.0.0.1 (port DRIBO_WEB_PORT, default 8080; any
# free one when that is taken) until Ctrl-C; the address is printed.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
if [ "${1:-}" = "web" ]; then
  jobs="${DRIBO_JOBS:-$(nproc)}"
  DRIBO_WEB_JOBS="$jobs" scripts/install-web-deps.sh >/dev/null
  if ! scripts/configure.sh web >/dev/null; then
    echo "run.sh: configuring the page's build failed (cmake --preset web); its errors are above" >&2
    exit 1
  fi
  if ! cmake --build --preset web -j"$jobs" --target dribo-page; then
    echo "run.sh: building the page failed (cmake --build --preset web --target dribo-page);" \
      "the compiler's errors are above" >&2
    exit 1
  fi
  exec /usr/bin/python3 -B tests/web/serve.py build-web/web "${DRIBO_WEB_PORT:-8080}"
fi
if ! scripts/configure.sh default >/dev/null; then
  echo "run.sh: configuring the build failed (cmake --preset default); its errors are above" >&2
  exit 1
fi
if ! cmake --build --preset default -j"$(nproc)" --target dribo; then
  echo "run.sh: building the game program failed (cmake --build --preset default --target dribo);" \
    "the compiler's errors are above" >&2
  exit 1
fi
exec build/src/hosts/desktop/dribo "$@"
