#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, FreeType, SDL2_ttf, SDL2_mixer, Box2D, fmt,
# spdlog, nlohmann-json, GoogleTest, zlib) for WebAssembly from Debian's source packages, into a prefix
# cached outside the checkout. The prefix is keyed by the package versions, the compiler and this
# script, so a second run with nothing changed is instant. Prints the prefix on its last line.
#
# Environment: DRIBO_WEB_CACHE (default ~/.cache/dribo-web), DRIBO_WEB_JOBS (default: at most 4).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${DRIBO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dribo-web}"
jobs="${DRIBO_WEB_JOBS:-$(($(nproc) < 4 ? $(nproc) : 4))}"
say() { echo "install-web-deps: $*" >&2; }
# shellcheck source=debian-sources.sh
source "$here/debian-sources.sh"

# Debian's tools for the browser build and its tests, only those that are missing.
tools=(emscripten dpkg-dev nodejs chromium python3-websockets fonttools libstb-dev fonts-dejavu-core)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y "${missing[@]}" >&2 ||
    { $sudo apt-get update >&2 && $sudo apt-get install -y "${missing[@]}" >&2; }
fi

# The source package of each library, found through one of its binary packages.
declare -A binary_of=(
  [libsdl2]=libsdl2-dev [freetype]=libfreetype-dev [libsdl2-ttf]=libsdl2-ttf-dev
  [libsdl2-mixer]=libsdl2-mixer-dev [box2d]=libbox2d-dev [fmtlib]=libfmt-dev
  [spdlog]=libspdlog-dev [nlohmann-json3]=nlohmann-json3-dev [googletest]=googletest
  [zlib]=zlib1g-dev
)
sources=(libsdl2 freetype libsdl2-ttf libsdl2-mixer box2d fmtlib spdlog nlohmann-json3 googletest
  zlib)
declare -A version_of
for s in "${sources[@]}"; do
  version_of[$s]="$(debian_version "${binary_of[$s]}")" || exit 1
done

export NODE_PATH=/usr/share/nodejs
debian_start_build "$cache" dribo-web-deps < <(
  for s in "${sources[@]}"; do echo "$s=${version_of[$s]}"; done
  emcc --version | head -n1
  dpkg-query -W -f='${Version}\n' libstb-dev
  sha256sum <"$here/install-web-deps.sh"
)
say "building into $prefix ($jobs jobs)"

src="$work/src"
pins=()
for s in "${sources[@]}"; do pins+=("$s=${version_of[$s]}"); done
debian_fetch_sources "$work" "$src" "${pins[@]}" || exit 1
dir_of() { debian_source_dir "$src" "$1"; }

ar=emar
cflags="-O2 -g0"
cxxflags="-O2 -g0 -fexceptions -std=c++20"

# SDL2 from its own Emscripten configuration header, with no configure step: only the
# subsystems the game uses (video, events, timers, audio, the GLES2 renderer, the file system).
d="$(dir_of libsdl2)"
mkdir -p "$out/include/SDL2"
cp "$d"/include/*.h "$out/include/SDL2/"
sdl_dirs=(src src/atomic src/audio src/audio/disk src/audio/dummy src/audio/emscripten src/cpuinfo src/dynapi
  src/events src/file src/filesystem/emscripten src/haptic src/haptic/dummy src/joystick
  src/joystick/dummy src/loadso/dlopen src/locale src/locale/emscripten src/misc
  src/misc/emscripten src/power src/render src/render/opengles2 src/render/software src/sensor
  src/sensor/dummy src/stdlib src/thread src/thread/generic src/timer src/timer/unix src/video
  src/video/emscripten src/video/yuv2rgb src/main/dummy)
sdl_srcs=()
for s in "${sdl_dirs[@]}"; do sdl_srcs+=("$d/$s"/*.c); done
compile_lib SDL2 emcc "$cflags -I$d/include -DSDL_JOYSTICK_DISABLED=1 -DSDL_SENSOR_DISABLED=1
  -DSDL_HAPTIC_DISABLED=1 -DSDL_POWER_DISABLED=1" "${sdl_srcs[@]}"
write_package SDL2 SDL2::SDL2 libSDL2.a "include include/SDL2" "" ""

# FreeType with only what TrueType fonts need, no compressed or PostScript formats.
d="$(dir_of freetype)"
cp -r "$d/include/freetype" "$d/include/ft2build.h" "$out/include/"
cat >"$work/ft_dribo_options.h" <<'EOF'
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_USE_BZIP2
#undef FT_CONFIG_OPTION_USE_PNG
#undef FT_CONFIG_OPTION_USE_HARFBUZZ
#undef FT_CONFIG_OPTION_USE_BROTLI
EOF
cat >"$work/ft_dribo_modules.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
ft_srcs=()
for s in ftbase ftinit ftsystem ftdebug ftbitmap ftglyph ftstroke ftsynth ftbbox ftmm; do
  ft_srcs+=("$d/src/base/$s.c")
done
for s in autofit/autofit truetype/truetype psnames/psnames sfnt/sfnt smooth/smooth; do
  ft_srcs+=("$d/src/$s.c")
done
compile_lib freetype emcc "$cflags -DFT2_BUILD_LIBRARY -I$d/include -I$work
  -DFT_CONFIG_OPTIONS_H=<ft_dribo_options.h> -DFT_CONFIG_MODULES_H=<ft_dribo_modules.h>" \
  "${ft_srcs[@]}"

# SDL2_ttf without HarfBuzz, FreeType linked into it.
d="$(dir_of libsdl2-ttf)"
cp "$d/SDL_ttf.h" "$out/include/SDL2/"
compile_lib SDL2_ttf emcc "$cflags -I$out/include -I$out/include/SDL2 -DTTF_USE_HARFBUZZ=0" \
  "$d/SDL_ttf.c"
write_package SDL2_ttf SDL2_ttf::SDL2_ttf libSDL2_ttf.a "include/SDL2" "" \
  "SDL2::SDL2;\${_root}/lib/libfreetype.a"
echo "include(\"\${CMAKE_CURRENT_LIST_DIR}/../SDL2/SDL2Config.cmake\")" \
  >>"$out/lib/cmake/SDL2_ttf/SDL2_ttfConfig.cmake"

# SDL2_mixer playing WAV only.
d="$(dir_of libsdl2-mixer)"
cp "$d/include/SDL_mixer.h" "$out/include/SDL2/"
compile_lib SDL2_mixer emcc "$cflags -I$out/include/SDL2 -I$d/include -I$d/src -I$d/src/codecs
  -DMUSIC_WAV" "$d"/src/*.c "$d/src/codecs/music_wav.c" "$d/src/codecs/load_aiff.c" \
  "$d/src/codecs/load_voc.c" "$d/src/codecs/mp3utils.c"
write_package SDL2_mixer SDL2_mixer::SDL2_mixer libSDL2_mixer.a "include/SDL2" "" "SDL2::SDL2"
echo "include(\"\${CMAKE_CURRENT_LIST_DIR}/../SDL2/SDL2Config.cmake\")" \
  >>"$out/lib/cmake/SDL2_mixer/SDL2_mixerConfig.cmake"

# Box2D without its step timers (the game's own unit stands in for them), patched.
d="$(dir_of box2d)"
box2d_patch "$d"
cp -r "$d/include/box2d" "$out/include/"
mapfile -t box2d_srcs < <(box2d_sources "$d")
compile_lib box2d em++ "$cxxflags -I$d/include -I$d/src" "${box2d_srcs[@]}"
write_package box2d box2d::box2d libbox2d.a "include" "" ""

# fmt, then spdlog on it.
d="$(dir_of fmtlib)"
cp -r "$d/include/fmt" "$out/include/"
compile_lib fmt em++ "$cxxflags -I$d/include" "$d/src/format.cc" "$d/src/os.cc"
write_package fmt fmt::fmt libfmt.a "include" "" ""
d="$(dir_of spdlog)"
cp -r "$d/include/spdlog" "$out/include/"
compile_lib spdlog em++ "$cxxflags -I$out/include -DSPDLOG_COMPILED_LIB -DSPDLOG_FMT_EXTERNAL" \
  "$d/src/spdlog.cpp" "$d/src/stdout_sinks.cpp" "$d/src/color_sinks.cpp" "$d/src/file_sinks.cpp" \
  "$d/src/cfg.cpp"
write_package spdlog spdlog::spdlog libspdlog.a "include" "SPDLOG_COMPILED_LIB;SPDLOG_FMT_EXTERNAL" \
  "fmt::fmt"
echo "include(\"\${CMAKE_CURRENT_LIST_DIR}/../fmt/fmtConfig.cmake\")" \
  >>"$out/lib/cmake/spdlog/spdlogConfig.cmake"

# zlib, for the PNG writer's deflate (FindZLIB finds include/zlib.h and lib/libz.a in the prefix).
d="$(dir_of zlib)"
cp "$d/zlib.h" "$d/zconf.h" "$out/include/"
zlib_srcs=()
for s in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
  zlib_srcs+=("$d/$s.c")
done
compile_lib z emcc "$cflags -I$d -DHAVE_UNISTD_H" "${zlib_srcs[@]}"

# stb: headers only, as the build machine has them.
cp -r /usr/include/stb "$out/include/"

# nlohmann-json: headers only.
d="$(dir_of nlohmann-json3)"
cp -r "$d/include/nlohmann" "$out/include/"
write_package nlohmann_json nlohmann_json::nlohmann_json - "include" "" ""

# GoogleTest and GoogleMock, single-threaded like the page.
d="$(dir_of googletest)"
cp -r "$d/googletest/include/gtest" "$d/googlemock/include/gmock" "$out/include/"
gt="-I$d/googletest/include -I$d/googletest -I$d/googlemock/include -I$d/googlemock
  -DGTEST_HAS_PTHREAD=0"
compile_lib gtest em++ "$cxxflags $gt" "$d/googletest/src/gtest-all.cc"
compile_lib gtest_main em++ "$cxxflags $gt" "$d/googletest/src/gtest_main.cc"
compile_lib gmock em++ "$cxxflags $gt" "$d/googlemock/src/gmock-all.cc"
compile_lib gmock_main em++ "$cxxflags $gt" "$d/googlemock/src/gmock_main.cc"
write_package GTest GTest::gtest libgtest.a "include" "GTEST_HAS_PTHREAD=0" ""
write_package GTest GTest::gtest_main libgtest_main.a "include" "" "GTest::gtest"
write_package GTest GTest::gmock libgmock.a "include" "" "GTest::gtest"
write_package GTest GTest::gmock_main libgmock_main.a "include" "" "GTest::gmock"

for s in "${sources[@]}"; do echo "$s ${version_of[$s]}"; done >"$out/versions.txt"
debian_finish_build
