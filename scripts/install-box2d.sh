#!/usr/bin/env bash
# Builds Box2D for the native build from Debian's source package, the version of the installed
# libbox2d-dev, as a static library without its step timers: the game's own unit
# (src/engine/physics/box2d/step_timer.cpp) stands in for b2_timer.cpp, so that the timers, which
# only fill a profile the game never reads, cost nothing. Its continuous collision skips the
# contacts that cannot touch within a step (box2d-skip-apart-toi.patch). The prefix is cached
# outside the checkout beside the browser's (~/.cache/dribo-box2d/<key>, or DRIBO_BOX2D_CACHE),
# keyed by the version, the compiler, these scripts and the patch, so a second run is instant.
# Prints the prefix on its last line; exits 1, saying why, when the source cannot be had (the build
# then links the system's libbox2d).
#
# Usage: scripts/install-box2d.sh [C++ compiler]   (default c++)
# Environment: DRIBO_BOX2D_CACHE, DRIBO_BOX2D_JOBS (default: at most 4).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${DRIBO_BOX2D_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dribo-box2d}"
jobs="${DRIBO_BOX2D_JOBS:-$(($(nproc) < 4 ? $(nproc) : 4))}"
cxx="${1:-c++}"
say() { echo "install-box2d: $*" >&2; }
# Never waits for a password: this runs inside CMake's configure step.
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo -n"
# shellcheck source=debian-sources.sh
source "$here/debian-sources.sh"

version="$(debian_version libbox2d-dev)" || exit 1
debian_start_build "$cache" dribo-box2d < <(
  echo "box2d=$version"
  "$cxx" --version | head -n1
  sha256sum <"$here/install-box2d.sh"
)
command -v dpkg-source >/dev/null || { say "dpkg-source is missing (dpkg-dev)"; exit 1; }
say "building Box2D $version into $prefix ($jobs jobs)"
src="$work/src"
debian_fetch_sources "$work" "$src" "box2d=$version" || exit 1
d="$(debian_source_dir "$src" box2d)"
box2d_patch "$d" || exit 1
cp -r "$d/include/box2d" "$out/include/"
mapfile -t box2d_srcs < <(box2d_sources "$d")
# Debian's own flags for the library, position-independent so that it links into anything.
ar=ar
compile_lib box2d "$cxx" "-O2 -g -fPIC -std=c++11 -I$d/include -I$d/src" "${box2d_srcs[@]}" ||
  exit 1
write_package box2d box2d::box2d libbox2d.a "include" "" ""
echo "box2d $version" >"$out/versions.txt"
debian_finish_build
