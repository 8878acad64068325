// dribo-sprites: paints the game's sprite sheet at the atlas width into a file, which the drawing
// backend reads at start-up instead of painting. The build runs it; usage: dribo-sprites <file>.
#include <cstdio>
#include <string>

#include "engine/render/sprite_sheet.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dribo-sprites <file>\n");
    return 2;
  }
  std::string error;
  if (!engine::WriteSpriteSheet(engine::GenerateSpriteSheet(engine::kAtlasWidth), argv[1], error)) {
    std::fprintf(stderr, "dribo-sprites: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
