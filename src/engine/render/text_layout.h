// Text layout: places the glyphs of a UTF-8 text, line by line, around a reference point. Lines
// break at '\n' and, when a wrap width is given, at spaces before a line grows wider than it;
// other control characters are skipped. Each line is aligned by the anchor's horizontal part; the
// whole block by its vertical part (upper: the block's top at the point, middle: its centre, lower:
// its bottom). Needs: a GlyphCache for the glyphs and metrics.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class GlyphCache;

struct TextStyle {
  float pixelSize = 16.0f;  // em size on the screen
  bool bold = false;
  TextAnchor anchor = TextAnchor::kMiddleCenter;
  float wrapWidth = 0.0f;  // pixels; 0 never wraps
};

/// One glyph placed: its box in screen pixels relative to the reference point, y up.
struct PlacedGlyph {
  Rect box;
  UvRect uv;
};

/// Lays out `text` into `out` (emptied first; its storage is reused).
void LayoutText(GlyphCache& glyphs, std::string_view text, const TextStyle& style,
                std::vector<PlacedGlyph>& out);

}  // namespace engine
