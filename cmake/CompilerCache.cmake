# Compiles through ccache when it is installed (scripts/install-deps.sh installs it), so that a
# rebuild, another preset's build of the same code or a fresh clone at another path reuses what was
# compiled before. The cache stays outside the checkout, in ccache's own folder (CCACHE_DIR,
# ~/.cache/ccache by default). The settings travel with the compile command, not the caller's
# environment: paths are hashed relative to the source folder (a clone elsewhere hits the same
# entries), the compiler's own dependency output replaces a second preprocessor pass, and the
# precompiled headers (their defines, their fresh timestamps) do not stop it from caching.
option(DRIBO_CCACHE "Compile through ccache when it is installed" ON)
# Not for the page (Emscripten): its compiler is a script ccache does not know.
if(DRIBO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT EMSCRIPTEN)
  find_program(DRIBO_CCACHE_PROGRAM ccache)
  if(DRIBO_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${DRIBO_CCACHE_PROGRAM})
  endif()
endif()
