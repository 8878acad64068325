# The browser build (the `web` preset, Emscripten's toolchain): finds the libraries that
# scripts/install-web-deps.sh builds for WebAssembly, and sets what Emscripten 3.1.6 needs.
if(NOT EMSCRIPTEN)
  return()
endif()

# The prefix of the WebAssembly libraries, built or found in its cache on every configure (at
# once when cached), so that a changed script or package version never leaves a stale prefix.
message(STATUS "Building or reusing the WebAssembly libraries (scripts/install-web-deps.sh)")
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/install-web-deps.sh
                OUTPUT_VARIABLE web_deps_out RESULT_VARIABLE web_deps_rc)
if(NOT web_deps_rc EQUAL 0)
  message(FATAL_ERROR "scripts/install-web-deps.sh failed (${web_deps_rc})")
endif()
string(STRIP "${web_deps_out}" web_deps_out)
string(REGEX REPLACE "^.*\n" "" DRIBO_WEB_PREFIX "${web_deps_out}")
message(STATUS "WebAssembly libraries: ${DRIBO_WEB_PREFIX}")
# A new prefix: forget where the packages were found in the old one.
string(FIND "${SDL2_DIR}" "${DRIBO_WEB_PREFIX}/" in_prefix)
if(SDL2_DIR AND NOT in_prefix EQUAL 0)
  foreach(found SDL2_DIR SDL2_ttf_DIR SDL2_mixer_DIR box2d_DIR fmt_DIR spdlog_DIR
                nlohmann_json_DIR GTest_DIR STB_INCLUDE_DIR)
    unset(${found} CACHE)
  endforeach()
endif()
# Packages from the prefix before the sysroot (whose SDL2 package would fetch a port); headers-only
# stb and the font files from the build machine.
list(PREPEND CMAKE_FIND_ROOT_PATH "${DRIBO_WEB_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)

# Debian's emcc runs node scripts that need Debian's node modules; links run them.
set(DRIBO_NODE_ENV env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${DRIBO_NODE_ENV})
set(CMAKE_C_LINKER_LAUNCHER ${DRIBO_NODE_ENV})
# Node 18 and later have fetch(), which the 3.1.6 loader then uses for local .wasm files and fails.
find_program(DRIBO_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DRIBO_NODE} --no-experimental-fetch)

# C++ exceptions everywhere (the libraries were built with them too).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# libc++ 13 lacks pieces of C++20 that the sources use; these headers stand in for them.
set(DRIBO_WEB_COMPAT_DIR ${PROJECT_SOURCE_DIR}/cmake/web-compat)
include_directories(BEFORE SYSTEM ${DRIBO_WEB_COMPAT_DIR})
