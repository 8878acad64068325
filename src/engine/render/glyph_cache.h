// GlyphCache: the text font (regular and bold) rasterised glyph by glyph into the glyph area of
// the atlas texture, kept per size bucket so text is sharp at any size without a new image for
// every pixel size. Characters the font lacks fall back to a near equivalent (full-width forms to
// their ASCII twins) or to a replacement mark, with one warning per character.
// Needs: SDL2_ttf (inside the .cpp), the font files, and a way to upload pixels into the texture.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/atlas_packer.h"
#include "engine/render/draw_list.h"

namespace engine {

class Log;

/// One rasterised glyph. Offsets and sizes are pixels of its bucket, y down from the line top.
struct Glyph {
  bool drawable = false;  // has ink in the atlas (a space has none)
  float advance = 0.0f;
  float left = 0.0f;  // from the pen position to the bitmap's left edge
  float top = 0.0f;   // from the line top to the bitmap's top edge
  float width = 0.0f;
  float height = 0.0f;
  UvRect uv;
};

/// Vertical measures of a font at one bucket, in its pixels.
struct FontMetrics {
  float ascent = 0.0f;
  float height = 0.0f;    // ascent plus descent
  float lineSkip = 0.0f;  // from one line's top to the next
};

class GlyphCache {
 public:
  /// Uploads `rect` of the atlas from tightly packed RGBA pixels.
  using Upload = std::function<void(const PixelRect& rect, const std::uint8_t* rgba)>;

  /// Glyphs go into `area` of an atlas of `atlasWidth` x `atlasHeight` pixels. The fonts are
  /// opened from `regularFile` and `boldFile`; a missing file is logged and its text not drawn.
  GlyphCache(Log& log, PixelRect area, int atlasWidth, int atlasHeight, Upload upload,
             std::string regularFile, std::string boldFile);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  /// The bucket for text of `pixelSize` pixels: the smallest kept size at least that large.
  static int BucketFor(float pixelSize);
  /// The pixel size of a bucket.
  static float BucketPixels(int bucket);

  /// Metrics of a face at a bucket, or nullptr when its font could not be opened.
  const FontMetrics* Metrics(int bucket, bool bold);
  /// The glyph for `codepoint`, rasterised on first use.
  const Glyph& Get(char32_t codepoint, int bucket, bool bold);
  /// Extra advance between two characters (pixels of the bucket).
  float Kerning(char32_t previous, char32_t codepoint, int bucket, bool bold);

  /// Call at the start of each frame: a glyph area that filled up is emptied then, so the
  /// glyphs of a frame never move while it is drawn.
  void BeginFrame();

  /// Glyphs held now.
  int GlyphCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
