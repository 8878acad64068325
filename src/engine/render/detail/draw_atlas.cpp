/*
 * Converts the sheet's pixel rectangles to texture fractions once, at construction, so that later
 * queries are plain lookups by index.
 */
#include "engine/render/detail/draw_atlas.h"

namespace engine {

DrawAtlas::DrawAtlas(const SpriteSheet& sheet, int width, int height, GlyphCache* glyphs)
    : texel_{1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)}, glyphs_(glyphs) {
  // Entries keep the order of Regions(), so the same index works for both.
  for (const SpriteRegion& region : sheet.Regions()) {
    const PixelRect& r = region.rect;
    // A 32-pixel sprite at x 64 in an atlas 512 wide spans u 0.125 to 0.1875.
    sprites_.push_back({{static_cast<float>(r.x) * texel_.x, static_cast<float>(r.y) * texel_.y,
                         static_cast<float>(r.x + r.width) * texel_.x,
                         static_cast<float>(r.y + r.height) * texel_.y},
                        region.border,
                        r.width});
  }
  // Shrinks the white sprite to its centre point, so filtering stays away from the neighbouring
  // sprites' texels.
  const UvRect& whole = sprites_[static_cast<size_t>(WhiteSprite())].uv;
  const float u = (whole.u0 + whole.u1) * 0.5f;
  const float v = (whole.v0 + whole.v1) * 0.5f;
  white_ = {u, v, u, v};
}

const UvRect* DrawAtlas::SpriteUv(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= sprites_.size()) return nullptr;
  return &sprites_[static_cast<size_t>(index)].uv;
}

int DrawAtlas::SpriteBorder(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= sprites_.size()) return 0;
  return sprites_[static_cast<size_t>(index)].border;
}

// This is the region's width; the height is not stored.
int DrawAtlas::SpriteSize(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= sprites_.size()) return 0;
  return sprites_[static_cast<size_t>(index)].size;
}

}  // namespace engine
