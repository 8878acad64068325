# Third-party libraries, all from Debian packages (scripts/install-deps.sh installs them).
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# Box2D: a static library built from Debian's source (the version of the installed libbox2d-dev)
# without its step timers, whose place the game's own unit takes (src/engine/physics/box2d). The
# native one comes from scripts/install-box2d.sh, run on every configure (at once when cached); the
# browser's from its prefix (Web.cmake). Where the source cannot be had the system's libbox2d is
# linked instead, and its timers stay.
set(DRIBO_OWN_BOX2D OFF)
if(EMSCRIPTEN)
  find_package(box2d REQUIRED CONFIG)
  set(DRIBO_OWN_BOX2D ON)
else()
  option(DRIBO_SYSTEM_BOX2D "Link the system's libbox2d instead of building Box2D from source" OFF)
  unset(box2d_DIR CACHE)
  if(NOT DRIBO_SYSTEM_BOX2D)
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/install-box2d.sh ${CMAKE_CXX_COMPILER}
                    OUTPUT_VARIABLE box2d_out RESULT_VARIABLE box2d_rc)
    string(STRIP "${box2d_out}" box2d_out)
    string(REGEX REPLACE "^.*\n" "" DRIBO_BOX2D_PREFIX "${box2d_out}")
    if(box2d_rc EQUAL 0 AND IS_DIRECTORY "${DRIBO_BOX2D_PREFIX}")
      find_package(box2d REQUIRED CONFIG PATHS ${DRIBO_BOX2D_PREFIX}/lib/cmake NO_DEFAULT_PATH)
      set(DRIBO_OWN_BOX2D ON)
      message(STATUS "Box2D: built from source, step timers off: ${DRIBO_BOX2D_PREFIX}")
    endif()
  endif()
  if(NOT DRIBO_OWN_BOX2D)
    find_package(box2d REQUIRED CONFIG)
    message(WARNING "Box2D: the system's libbox2d, whose step timers stay on (a clock reading "
                    "several times per island and step): DRIBO_SYSTEM_BOX2D is on, or "
                    "scripts/install-box2d.sh said above why it could not build Box2D")
  endif()
endif()
# PNG screenshots compress with zlib (SDL2_ttf's FreeType brings it).
find_package(ZLIB REQUIRED)

# stb ships headers only (libstb-dev): the window tests read screenshots back with its reader.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(dribo_stb INTERFACE)
target_include_directories(dribo_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# The system font the game draws its text with (fonts-dejavu-core).
find_file(DRIBO_FONT_FILE DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
find_file(DRIBO_BOLD_FONT_FILE DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)

if(DRIBO_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(DRIBO_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
