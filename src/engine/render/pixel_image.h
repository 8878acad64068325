// PixelImage: an RGBA picture in memory (8 bits a channel, rows from the top), such as a
// screenshot, and writing it as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace engine {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  /// The pixel at (x, y), y counted from the top; transparent black outside the picture.
  Color32 At(int x, int y) const;
};

/// Writes `image` to `path` as PNG; on failure returns false and says why in `error`.
bool WritePng(const std::string& path, const PixelImage& image, std::string& error);

}  // namespace engine
