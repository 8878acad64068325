#!/usr/bin/env bash
# Configures one preset: scripts/configure.sh PRESET [cmake arguments...]
# A build folder that another generator made (Make, before the presets chose Ninja) cannot be
# configured again by CMake; it is removed and made anew (a build folder holds nothing else), with
# one line saying so.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="$1"
shift
folder=build
[ "$preset" != default ] && folder="build-$preset"
cache="$folder/CMakeCache.txt"
if [ "$preset" != web ] && [ -f "$cache" ] &&
  ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
  echo "configure: $folder/ was made by another generator; removing it to build it anew with Ninja" >&2
  rm -rf "$folder"
fi
exec cmake --preset "$preset" "$@"
