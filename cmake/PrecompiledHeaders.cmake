# Precompiled headers: the standard library and fmt (and for tests GoogleTest) are most of what
# every source file parses, so each build parses them once per kind of target instead of once per
# file. Only third-party headers go in, never ours: a file that uses one of our headers without
# including it still fails to compile, whatever its layer.
# Every target that reuses a set must be compiled with the same options as its host (dribo_options,
# fmt's defines, GoogleTest's for tests); -Winvalid-pch with warnings as errors fails the build if
# one is not.
# Off by default for the page (Emscripten), whose build is timed and tested without them.
set(dribo_pch_default ON)
if(EMSCRIPTEN)
  set(dribo_pch_default OFF)
endif()
option(DRIBO_PCH "Precompile the standard library, fmt and GoogleTest headers" ${dribo_pch_default})

set(DRIBO_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <deque> <filesystem> <functional> <iterator> <limits> <map> <memory> <optional> <ostream>
  <random> <set> <sstream> <stdexcept> <string> <string_view> <system_error> <tuple>
  <type_traits> <unordered_map> <unordered_set> <utility> <variant> <vector>
  <fmt/core.h> <fmt/format.h>)

# The host of the libraries' set: an empty object library compiled with the libraries' options.
if(DRIBO_PCH)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/dribo_pch.cpp
       CONTENT "// Hosts the precompiled headers the libraries and programs reuse.\n")
  add_library(dribo_pch OBJECT ${CMAKE_BINARY_DIR}/pch/dribo_pch.cpp)
  target_link_libraries(dribo_pch PUBLIC dribo_options fmt::fmt)
  target_precompile_headers(dribo_pch PRIVATE ${DRIBO_PCH_HEADERS})
endif()

# Gives `target` the precompiled headers of `host` (dribo_pch, or the tests' set).
function(dribo_reuse_pch target host)
  if(DRIBO_PCH)
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()
