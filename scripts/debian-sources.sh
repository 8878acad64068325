# Debian source packages for the libraries built from source (sourced by install-web-deps.sh and
# install-box2d.sh): the version to build, the sources fetched through a deb-src list of our own,
# and compiling them into a static library with a CMake package file. The caller sets `say` (a
# function printing one line to standard error) and `sudo` (empty when root).

# The version the native build compiles against where its package is installed (a newer
# candidate's source may not be on the mirror yet), else the candidate; refreshes the package
# lists once when there is none. Fails, saying so, when there is no version at all.
# Usage: debian_version <binary package>
debian_version() {
  local v
  v="$(dpkg-query -W -f='${Status} ${Version}\n' "$1" 2>/dev/null |
    awk '/install ok installed/ { print $4 }')"
  [ -n "$v" ] || v="$(debian_candidate "$1")"
  if [ -z "$v" ]; then
    say "no version of $1 in the package lists; refreshing them"
    $sudo apt-get update >&2 || true
    v="$(debian_candidate "$1")"
  fi
  if [ -z "$v" ]; then
    say "no version of $1 in the package lists"
    return 1
  fi
  echo "$v"
}
debian_candidate() { apt-cache policy "$1" | awk '/Candidate:/ && $2 != "(none)" { print $2 }'; }

# Starts a build into a prefix under <cache> keyed by what standard input says (versions,
# compiler, the calling script) and this file: when that prefix is complete, prints it and ends the
# script at once. Otherwise sets `prefix`, `out` (this run's partial folder beside it), `work`
# (a scratch folder) and `started`, and removes the scratch and partial folders at exit.
# Usage: debian_start_build <cache> <scratch name> < <(lines describing the build)
debian_start_build() {
  local key
  key="$({ cat; cat "${BASH_SOURCE[0]}" "$box2d_patch_file" | sha256sum; } | sha256sum | cut -c1-16)"
  prefix="$1/$key"
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  started=$SECONDS
  work="$(mktemp -d "${TMPDIR:-/tmp}/$2.XXXXXX")"
  trap 'rm -rf "$work" "$out"' EXIT
  mkdir -p "$1"
  out="$(mktemp -d "$prefix.partial.XXXXXX")"
  mkdir -p "$out/include" "$out/lib/cmake"
}

# Marks the build complete and moves it into its prefix, which it prints; when another run
# completed the same prefix meanwhile (builds of two trees at once), that one stays.
debian_finish_build() {
  touch "$out/.complete"
  if [ ! -f "$prefix/.complete" ]; then
    rm -rf "$prefix"
    mv "$out" "$prefix"
  fi
  say "built in $((SECONDS - started)) s"
  echo "$prefix"
}

# Unpacks the given source packages into <folder>, through deb-src entries derived from the
# machine's own apt sources, in a list of our own under <work> that apt is pointed at for these
# two commands only. Fails, saying so, when they cannot be had.
# Usage: debian_fetch_sources <work> <folder> <source>=<version>...
debian_fetch_sources() {
  local work="$1" folder="$2" f
  shift 2
  local lists="$work/lists"
  mkdir -p "$lists" "$folder"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
  done >"$lists/derived-src.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # One deb822 stanza at a time: kept when enabled and of type deb, its type made deb-src.
    awk 'function flush() { if (text != "" && deb && !off) printf "%s\n", text; text = ""; deb = 0; off = 0 }
         /^[[:space:]]*$/ { flush(); next }
         /^Types:/ { deb = ($0 ~ /[[:space:]]deb([[:space:]]|$)/); print_line = "Types: deb-src" }
         /^Enabled:[[:space:]]*(no|false)/ { off = 1 }
         { text = text (print_line != "" ? print_line : $0) "\n"; print_line = "" }
         END { flush() }' "$f"
  done >"$lists/derived-src.sources"
  local apt_src=(-o Dir::Etc::SourceList="$lists/derived-src.list" -o Dir::Etc::SourceParts="$lists"
    -o APT::Get::List-Cleanup=0)
  $sudo apt-get update -qq "${apt_src[@]}" >&2 || say "some source indexes failed to download"
  chmod 777 "$folder"
  (cd "$folder" && apt-get source -qq --only-source "${apt_src[@]}" "$@" >/dev/null 2>"$work/source.log") ||
    { cat "$work/source.log" >&2; say "apt-get source failed"; return 1; }
}

# The unpacked folder of a source package under <folder>.
# Usage: debian_source_dir <folder> <source>
debian_source_dir() { find "$1" -mindepth 1 -maxdepth 1 -type d -name "$2-[0-9]*" | head -n1; }

# Compiles the given sources with up to $jobs at once into objects under $work/obj and archives
# them as $out/lib/lib<name>.a with $ar; objects are named by their path below $src.
# Usage: compile_lib <name> <compiler> "<flags>" <source>...
compile_lib() {
  local name="$1" cc="$2" flags="$3"
  shift 3
  local objs="$work/obj/$name"
  mkdir -p "$objs" "$out/lib"
  printf '%s\n' "$@" | SRC="$src/" OBJS="$objs" CC="$cc" FLAGS="$flags" xargs -P "$jobs" -I{} sh -c \
    'f="{}"; o="$OBJS/$(echo "${f#"$SRC"}" | tr / _).o"; $CC $FLAGS -c "$f" -o "$o"' ||
    { say "compiling $name failed"; return 1; }
  $ar rcs "$out/lib/lib$name.a" "$objs"/*.o
}

# A CMake package file under $out defining one imported static library.
# Usage: write_package <package> <target> <library file or -> "<include dirs>" "<defines>" "<deps>"
write_package() {
  local pkg="$1" target="$2" lib="$3" incs="$4" defs="$5" deps="$6"
  mkdir -p "$out/lib/cmake/$pkg"
  {
    echo "get_filename_component(_root \"\${CMAKE_CURRENT_LIST_DIR}/../../..\" ABSOLUTE)"
    echo "if(NOT TARGET $target)"
    if [ "$lib" = "-" ]; then
      echo "  add_library($target INTERFACE IMPORTED)"
    else
      echo "  add_library($target STATIC IMPORTED)"
      echo "  set_target_properties($target PROPERTIES IMPORTED_LOCATION \"\${_root}/lib/$lib\")"
    fi
    local dirs="" d
    for d in $incs; do dirs="$dirs;\${_root}/$d"; done
    echo "  set_target_properties($target PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${dirs#;}\""
    echo "    INTERFACE_COMPILE_DEFINITIONS \"$defs\" INTERFACE_LINK_LIBRARIES \"$deps\")"
    echo "endif()"
  } >>"$out/lib/cmake/$pkg/${pkg}Config.cmake"
}

# Box2D's sources as the game builds them: all but its step timers (b2_timer.cpp), which
# src/engine/physics/box2d/step_timer.cpp provides instead.
# Usage: box2d_sources <unpacked box2d folder>
box2d_sources() { find "$1/src" -name '*.cpp' ! -name b2_timer.cpp | sort; }

# Our change to Box2D's continuous collision (see the file), applied to the unpacked source.
box2d_patch_file="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/box2d-skip-apart-toi.patch"
# Usage: box2d_patch <unpacked box2d folder>
box2d_patch() {
  patch -s -p1 -d "$1" <"$box2d_patch_file" || { say "patching Box2D failed"; return 1; }
}
