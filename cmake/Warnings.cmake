# Project-wide compiler settings: warnings always, as errors on request (DRIBO_WERROR, which the
# presets turn on; off by default so that a newer compiler's new warnings do not stop a build),
# sanitizers on request, and for the fuzz build coverage for libFuzzer (with stack depth, so
# deeper recursion counts as new ground).
add_library(dribo_options INTERFACE)
target_compile_options(dribo_options INTERFACE -Wall -Wextra -Wpedantic)
if(DRIBO_WERROR)
  target_compile_options(dribo_options INTERFACE -Werror)
endif()
if(DRIBO_SANITIZE)
  target_compile_options(dribo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(dribo_options INTERFACE -fsanitize=address,undefined)
endif()
if(DRIBO_FUZZ)
  target_compile_options(dribo_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fsanitize-coverage=stack-depth
    -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage_ignore.txt
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(dribo_options INTERFACE -fsanitize=address,undefined)
endif()

# Debug information of the optimised builds (RelWithDebInfo): full (-g) or lines (-g1: functions
# and line tables, enough for backtraces, sanitizer reports and profiles, and about a fifth less
# compile time). The first configure takes it from the environment variable DRIBO_DEBUG_INFO when
# set (CI sets lines); full otherwise.
set(dribo_debug_info full)
if(DEFINED ENV{DRIBO_DEBUG_INFO})
  set(dribo_debug_info $ENV{DRIBO_DEBUG_INFO})
endif()
set(DRIBO_DEBUG_INFO ${dribo_debug_info} CACHE STRING "Debug information of RelWithDebInfo: full or lines")
set_property(CACHE DRIBO_DEBUG_INFO PROPERTY STRINGS full lines)
if(DRIBO_DEBUG_INFO STREQUAL "lines")
  target_compile_options(dribo_options INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
elseif(NOT DRIBO_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "DRIBO_DEBUG_INFO is '${DRIBO_DEBUG_INFO}'; it takes full or lines")
endif()
