// SpriteSheet: every sprite the game draws, generated into one RGBA image (white on transparent,
// anti-aliased from signed distances), with the place of each sprite in it. The build paints the
// sheet the drawing backend uses into a file, read back at start-up; the backend uploads it into
// its atlas texture; tests read its pixels.
// The sprite list is fixed, so a sprite's index is the same in every sheet (FindSprite).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/atlas_packer.h"

namespace engine {

struct SpriteRegion {
  const char* name = "";
  PixelRect rect;  // in the sheet, pixels, y down
  /// Width of the edges kept unstretched when the sprite is drawn sliced (pixels; 0: not sliced).
  int border = 0;
};

class SpriteSheet {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// RGBA, 8 bits a channel, rows from the top.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  const std::vector<SpriteRegion>& Regions() const { return regions_; }
  const SpriteRegion& Region(int index) const { return regions_[static_cast<size_t>(index)]; }
  /// Alpha (0 to 255) of the sheet pixel at (x, y).
  int AlphaAt(int x, int y) const;

 private:
  friend SpriteSheet GenerateSpriteSheet(int width);
  friend std::optional<SpriteSheet> ReadSpriteSheet(const std::string& file, int width,
                                                    std::string& error);
  /// Every cell placed in a sheet `width` pixels wide: its size and regions, no pixels yet.
  static SpriteSheet Placed(int width);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::vector<SpriteRegion> regions_;
};

/// The width of the atlas texture the drawing backend makes where the renderer allows (pixels):
/// the sheet the build paints ahead is this wide.
inline constexpr int kAtlasWidth = 2048;

/// Generates every sprite into a sheet `width` pixels wide, as tall as they need.
SpriteSheet GenerateSpriteSheet(int width = 1024);

/// The sheet GenerateSpriteSheet(width) makes, read back from `file` (WriteSpriteSheet's): painting
/// is most of the start-up, so the build paints the usual width once. Nothing when the file is
/// missing (`error` stays empty) or is for another width or sprite list, or damaged (`error` says
/// why).
std::optional<SpriteSheet> ReadSpriteSheet(const std::string& file, int width, std::string& error);
/// Writes `sheet` to `file` for ReadSpriteSheet; false with `error` set when it cannot.
bool WriteSpriteSheet(const SpriteSheet& sheet, const std::string& file, std::string& error);

/// Index of the sprite called `name` (see sprite_names.h), or -1.
int FindSprite(std::string_view name);
/// Index of a small opaque white region: plain colours and trails are drawn with it.
int WhiteSprite();

}  // namespace engine
