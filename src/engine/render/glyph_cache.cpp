/*
 * Rasterises characters on demand and packs their ink into one area of the atlas. A request goes
 * through the glyph map first; on a miss it opens the face for that size and weight, picks a
 * character the font has, renders it, uploads the pixels and stores the result. When the packer
 * has no room, a flag stops further rasterising until BeginFrame empties map and packer together.
 * BeginFrame therefore belongs before any layout of the frame, because it can invalidate glyphs
 * handed out earlier.
 */
#include "engine/render/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// Kept sizes grow by a sixth of an octave (about 12 %), so text is drawn at most that much
// smaller than its bitmap and a scale animation touches only a handful of sizes.
constexpr int kBucketCount = 31;
constexpr float kSmallestBucket = 8.0f;

// Rounded to whole pixels because fonts are opened at integer sizes: buckets 0 to 6 are 8, 9, 10,
// 11, 13, 14 and 16, and the last, 30, is 256.
float BucketSize(int bucket) {
  return std::round(kSmallestBucket * std::exp2(static_cast<float>(bucket) / 6.0f));
}

// Packs the weight into bit 0, the bucket into bits 1 to 7 and the character above them. 'A' (65)
// in bucket 6, bold, gives 16640 + 12 + 1 = 16653. More than 128 buckets would run into the
// character's bits.
std::uint64_t GlyphKey(char32_t codepoint, int bucket, bool bold) {
  return (static_cast<std::uint64_t>(codepoint) << 8) | (static_cast<std::uint64_t>(bucket) << 1) |
         (bold ? 1u : 0u);
}

/// A character to draw instead of one the font lacks (0 when there is no near equivalent).
char32_t NearEquivalent(char32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFEE0;  // full-width ASCII forms
  switch (c) {
    case 0x3000:
      return U' ';  // ideographic space
    case 0x3001:
      return U',';  // ideographic comma
    case 0x3002:    // ideographic full stop
    case 0xFF61:    // half-width ideographic full stop
      return U'.';
    case 0xFF64:
      return U',';  // half-width ideographic comma
    default:
      return 0;
  }
}

struct Face {
  TTF_Font* font = nullptr;
  FontMetrics metrics;
};

}  // namespace

struct GlyphCache::Impl {
  Log& log;
  PixelRect area;
  int atlasWidth;
  int atlasHeight;
  Upload upload;
  std::string files[2];
  // Per weight, not per size: one failed open ends further attempts for that weight, so the error
  // is not logged again for each glyph.
  bool fontMissing[2] = {false, false};
  bool ttfStarted = false;
  Face faces[2][kBucketCount];
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  // Keyed by character alone and kept when the glyphs are cleared, so a refill does not repeat
  // warnings.
  std::unordered_set<char32_t> warned;
  ShelfPacker packer;
  bool full = false;
  std::vector<std::uint8_t> scratch;

  Impl(Log& l, PixelRect a, int w, int h, Upload u, std::string regular, std::string bold)
      : log(l), area(a), atlasWidth(w), atlasHeight(h), upload(std::move(u)), packer(a, 1) {
    files[0] = std::move(regular);
    files[1] = std::move(bold);
    ttfStarted = TTF_Init() == 0;
    if (!ttfStarted) log.Error("Text: the font library did not start: {}", TTF_GetError());
    glyphs.reserve(512);
  }

  // Fonts must be closed before TTF_Quit, which runs only if the library started.
  ~Impl() {
    for (auto& perWeight : faces) {
      for (Face& face : perWeight) {
        if (face.font != nullptr) TTF_CloseFont(face.font);
      }
    }
    if (ttfStarted) TTF_Quit();
  }

  Face* FaceAt(int bucket, bool bold) {
    if (!ttfStarted || bucket < 0 || bucket >= kBucketCount) return nullptr;
    const int weight = bold ? 1 : 0;
    Face& face = faces[weight][bucket];
    // Checked before fontMissing, so sizes already open keep working after another size of the
    // same weight fails.
    if (face.font != nullptr) return &face;
    if (fontMissing[weight]) return nullptr;
    face.font = TTF_OpenFont(files[weight].c_str(), static_cast<int>(BucketSize(bucket)));
    if (face.font == nullptr) {
      log.Error("Text: cannot open the font '{}': {}", files[weight], TTF_GetError());
      fontMissing[weight] = true;
      return nullptr;
    }
    face.metrics.ascent = static_cast<float>(TTF_FontAscent(face.font));
    face.metrics.height = static_cast<float>(TTF_FontHeight(face.font));
    face.metrics.lineSkip = static_cast<float>(TTF_FontLineSkip(face.font));
    return &face;
  }

  /// The character the font draws for `c`.
  char32_t Provided(TTF_Font* font, char32_t c) {
    // A space passes without asking the font, so it is neither replaced by a mark nor warned
    // about.
    if (c == U' ' || TTF_GlyphIsProvided32(font, c)) return c;
    char32_t instead = NearEquivalent(c);
    if (instead == 0 || !TTF_GlyphIsProvided32(font, instead)) {
      // Last resort: the Unicode replacement character if the font has it, otherwise a question
      // mark.
      instead = TTF_GlyphIsProvided32(font, 0xFFFD) ? 0xFFFD : U'?';
    }
    if (warned.insert(c).second) {
      log.Warning("Text: the font has no glyph for U+{:04X}; drawing U+{:04X} instead",
                  static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(instead));
    }
    return instead;
  }

  // On failure returns a glyph without ink, with its advance if the metrics were read. Get stores
  // that result too, so a failing character is not tried again until the map is cleared.
  Glyph Rasterise(TTF_Font* font, char32_t c) {
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    glyph.advance = static_cast<float>(advance);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return glyph;
    // A fixed 32-bit format puts alpha in the top byte of each pixel, which alphaAt relies on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (argb == nullptr) return glyph;
    SDL_LockSurface(argb);
    auto alphaAt = [&](int x, int y) {
      const auto* row = static_cast<const std::uint8_t*>(argb->pixels) +
                        static_cast<std::ptrdiff_t>(y) * argb->pitch;
      return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    // The ink's bounding box; the surface's left edge is the pen, moved left by a negative bearing.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
      for (int x = 0; x < argb->w; ++x) {
        if (alphaAt(x, y) == 0) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    // Without ink x1 is still -1, so a space takes no atlas room but keeps its advance.
    if (x1 >= x0) {
      const int w = x1 - x0 + 1;
      const int h = y1 - y0 + 1;
      // One transparent pixel around the ink, so filtering never reaches a neighbour.
      const auto place = packer.Insert(w + 2, h + 2);
      if (!place) {
        full = true;
      } else {
        // Zero-filled, which makes the border transparent and wipes what the previous glyph left.
        // For ink of 3 x 2 the image is 5 x 4, and the first ink pixel starts at byte (1 * 5 + 1)
        // * 4 = 24.
        scratch.assign(static_cast<size_t>(w + 2) * (h + 2) * 4, 0);
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            std::uint8_t* out = &scratch[(static_cast<size_t>(y + 1) * (w + 2) + x + 1) * 4];
            // White throughout, with the coverage in alpha only, so the colour can come from the
            // vertices.
            out[0] = out[1] = out[2] = 255;
            out[3] = alphaAt(x0 + x, y0 + y);
          }
        }
        if (upload) upload(*place, scratch.data());
        glyph.drawable = true;
        // With minX -2 and ink in column 0, left is -2; with minX 3 the ink starts in column 3 and
        // left is 3.
        glyph.left = static_cast<float>(std::min(0, minX) + x0);
        glyph.top = static_cast<float>(y0);
        glyph.width = static_cast<float>(w);
        glyph.height = static_cast<float>(h);
        const float iw = 1.0f / static_cast<float>(atlasWidth);
        const float ih = 1.0f / static_cast<float>(atlasHeight);
        // Covers the ink without its border: placed at x = 10 with width 3 in a 100 pixel atlas, u
        // runs from 0.11 to 0.14.
        glyph.uv = {static_cast<float>(place->x + 1) * iw, static_cast<float>(place->y + 1) * ih,
                    static_cast<float>(place->x + 1 + w) * iw,
                    static_cast<float>(place->y + 1 + h) * ih};
      }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return glyph;
  }
};

GlyphCache::GlyphCache(Log& log, PixelRect area, int atlasWidth, int atlasHeight, Upload upload,
                       std::string regularFile, std::string boldFile)
    : impl_(std::make_unique<Impl>(log, area, atlasWidth, atlasHeight, std::move(upload),
                                   std::move(regularFile), std::move(boldFile))) {}

GlyphCache::~GlyphCache() = default;

// Scans upwards for the first size that suffices: 12 pixels skips 11 and takes bucket 4 (13).
// Beyond 256 the last bucket is used and its glyphs have to be enlarged.
int GlyphCache::BucketFor(float pixelSize) {
  for (int bucket = 0; bucket < kBucketCount; ++bucket) {
    if (BucketSize(bucket) >= pixelSize) return bucket;
  }
  return kBucketCount - 1;
}

float GlyphCache::BucketPixels(int bucket) {
  return BucketSize(std::clamp(bucket, 0, kBucketCount - 1));
}

// The pointer leads into the cache's own face table, so it stays valid as long as the cache; the
// first call for a size may open the font.
const FontMetrics* GlyphCache::Metrics(int bucket, bool bold) {
  Face* face = impl_->FaceAt(bucket, bold);
  return face != nullptr ? &face->metrics : nullptr;
}

// The reference stays valid while other glyphs are added, since unordered_map does not move its
// elements, but not past a BeginFrame that clears the map.
const Glyph& GlyphCache::Get(char32_t codepoint, int bucket, bool bold) {
  static const Glyph kNone;
  const std::uint64_t key = GlyphKey(codepoint, bucket, bold);
  auto found = impl_->glyphs.find(key);
  if (found != impl_->glyphs.end()) return found->second;
  Face* face = impl_->FaceAt(bucket, bold);
  if (face == nullptr) return kNone;
  if (impl_->full) return kNone;  // until the area is emptied at the next frame
  const char32_t drawn = impl_->Provided(face->font, codepoint);
  Glyph glyph = impl_->Rasterise(face->font, drawn);
  // The glyph that found no room is not stored, so it is rasterised afresh once the area has been
  // emptied.
  if (impl_->full) return kNone;
  return impl_->glyphs.emplace(key, glyph).first->second;
}

float GlyphCache::Kerning(char32_t previous, char32_t codepoint, int bucket, bool bold) {
  Face* face = impl_->FaceAt(bucket, bold);
  // A previous character of 0 means there is none, as at the start of a line.
  if (face == nullptr || previous == 0) return 0.0f;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face->font, previous, codepoint));
}

void GlyphCache::BeginFrame() {
  if (!impl_->full) return;
  impl_->log.Info("Text: the glyph area filled up; it starts again");
  // Map and packer are reset together: a glyph kept in the map would point at atlas room that new
  // glyphs overwrite. Open fonts stay open.
  impl_->glyphs.clear();
  impl_->packer.Reset();
  impl_->full = false;
}

int GlyphCache::GlyphCount() const {
  return static_cast<int>(impl_->glyphs.size());
}

}  // namespace engine
