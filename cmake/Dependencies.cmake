# Third-party libraries, all from Debian packages (scripts/install-deps.sh installs them).
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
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
