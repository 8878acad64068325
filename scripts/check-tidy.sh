#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over every source file of src/, in parallel, with the
# build's compile database; fails on any finding.
# Usage: scripts/check-tidy.sh [build folder in the project, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${1:-build}"

runner="$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)"
tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
if [ -z "$runner" ] || [ -z "$tidy" ]; then
  echo "check-tidy: clang-tidy and run-clang-tidy are needed (Debian: clang-tidy-14)" >&2
  exit 2
fi

if [ ! -f "$build/compile_commands.json" ]; then
  if [ "$build" != "build" ]; then
    echo "check-tidy: no $build/compile_commands.json; configure that build first" >&2
    exit 2
  fi
  cmake --preset default >/dev/null
fi

log="$(mktemp)"
database="$(mktemp -d)"
trap 'rm -rf "$log" "$database"' EXIT
# The build's commands without its precompiled header, which clang cannot read (GCC made it) and
# which would hide a source file's missing standard includes.
sed -E 's# -Winvalid-pch -include [^ "]*cmake_pch\.hxx##g' "$build/compile_commands.json" \
  >"$database/compile_commands.json"
status=0
"$runner" -clang-tidy-binary "$tidy" -p "$database" -j "$(nproc)" -quiet \
  "^$root/src/" >"$log" 2>&1 || status=$?
# The findings without colour, the runner's echo of each command or clang-tidy's counts.
sed -i 's/\x1b\[[0-9;]*m//g' "$log"
grep -vE '^([^ ]*/)?clang-tidy(-[0-9]+)? |^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log" || true
if [ "$status" -ne 0 ] || grep -qE ': (warning|error): ' "$log"; then
  echo "check-tidy: findings above" >&2
  exit 1
fi
echo "check-tidy: no findings"
