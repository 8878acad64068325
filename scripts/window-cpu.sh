#!/bin/sh
# CPU seconds per wall second of the game in a real window under Xvfb (1920x1920, so the window
# is 918x1632 as on a tall display). Extra arguments go to the game; the default is 600 frames
# of the idle home screen (about ten seconds).
#   scripts/window-cpu.sh [PROGRAM] [ARGS...]
set -eu
program=${1:-build/src/hosts/desktop/dribo}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- --frames 600
out=$(mktemp)
trap 'rm -f "$out"' EXIT
xvfb-run -a -s '-screen 0 1920x1920x24' /usr/bin/time -f '%e %U %S' -o "$out" "$program" "$@" \
  >/dev/null 2>&1
awk '{ printf "%.3f CPU seconds per wall second (%.2f s CPU over %.2f s)\n", ($2 + $3) / $1, $2 + $3, $1 }' "$out"
