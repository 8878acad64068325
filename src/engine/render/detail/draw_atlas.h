// DrawAtlas: where things are in the one atlas texture the backend draws from: the generated
// sprites (their texture points and slicing borders) and the glyph cache that fills the rest.
#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_sheet.h"

namespace engine {

class GlyphCache;

class DrawAtlas {
 public:
  /// The sheet's sprites lie at the top left of an atlas of `width` x `height` pixels; `glyphs`
  /// (may be null: no text) is not owned.
  DrawAtlas(const SpriteSheet& sheet, int width, int height, GlyphCache* glyphs);

  /// Texture points of sprite `index` (see FindSprite); nullptr for an unknown index.
  const UvRect* SpriteUv(int index) const;
  /// Slicing border of sprite `index` in texels, and its size in texels.
  int SpriteBorder(int index) const;
  int SpriteSize(int index) const;
  /// A point inside the opaque white region: a plain colour drawn with it stays plain.
  const UvRect& WhiteUv() const { return white_; }
  /// Fractions of the atlas per texel.
  Vec2 Texel() const { return texel_; }
  GlyphCache* Glyphs() const { return glyphs_; }

 private:
  struct Entry {
    UvRect uv;
    int border;
    int size;
  };
  std::vector<Entry> sprites_;
  UvRect white_;
  Vec2 texel_;
  GlyphCache* glyphs_;
};

}  // namespace engine
