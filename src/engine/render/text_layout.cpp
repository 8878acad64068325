#include "engine/render/text_layout.h"

#include "engine/render/glyph_cache.h"
#include "engine/render/utf8.h"

namespace engine {

namespace {

/// Builds lines in the bucket's pixels, y down from the block's top; each line is aligned
/// horizontally when it ends, the whole block vertically at the end.
class LineBuilder {
 public:
  LineBuilder(std::vector<PlacedGlyph>& out, float lineSkip, float alignFraction)
      : out_(out), lineSkip_(lineSkip), align_(alignFraction) {}

  float Pen() const { return pen_; }
  float LineTop() const { return static_cast<float>(lines_) * lineSkip_; }
  int Lines() const { return lines_ + 1; }

  void Add(const Glyph& glyph, float kerning) {
    pen_ += kerning;
    if (glyph.drawable) {
      out_.push_back(
          {{pen_ + glyph.left, LineTop() + glyph.top, glyph.width, glyph.height}, glyph.uv});
    }
    pen_ += glyph.advance;
  }

  /// Remembers a space as the place to break at; the space itself ends the line there.
  void MarkSpace() {
    breakGlyph_ = out_.size();
    breakPen_ = pen_;
    hasBreak_ = true;
  }
  void SpaceDone() { afterBreakPen_ = pen_; }

  bool CanWrap() const { return hasBreak_; }

  /// Ends the line at the last space and carries what followed it to the next line.
  void Wrap() {
    const float carried = afterBreakPen_;
    Finish(breakGlyph_, breakPen_);
    for (size_t i = breakGlyph_; i < out_.size(); ++i) {
      out_[i].box.x -= carried;
      out_[i].box.y += lineSkip_;
    }
    pen_ -= carried;
    first_ = breakGlyph_;
    ++lines_;
  }

  void NewLine() {
    Finish(out_.size(), pen_);
    first_ = out_.size();
    pen_ = 0.0f;
    ++lines_;
  }

  void End() { Finish(out_.size(), pen_); }

 private:
  void Finish(size_t end, float width) {
    const float shift = -width * align_;
    for (size_t i = first_; i < end; ++i) out_[i].box.x += shift;
    hasBreak_ = false;
  }

  std::vector<PlacedGlyph>& out_;
  float lineSkip_;
  float align_;
  float pen_ = 0.0f;
  int lines_ = 0;
  size_t first_ = 0;
  size_t breakGlyph_ = 0;
  float breakPen_ = 0.0f;
  float afterBreakPen_ = 0.0f;
  bool hasBreak_ = false;
};

}  // namespace

void LayoutText(GlyphCache& glyphs, std::string_view text, const TextStyle& style,
                std::vector<PlacedGlyph>& out) {
  out.clear();
  if (text.empty() || !(style.pixelSize > 0.5f)) return;
  const int bucket = GlyphCache::BucketFor(style.pixelSize);
  const FontMetrics* metrics = glyphs.Metrics(bucket, style.bold);
  if (metrics == nullptr) return;
  const float scale = style.pixelSize / GlyphCache::BucketPixels(bucket);
  const float wrap = style.wrapWidth > 0.0f ? style.wrapWidth / scale : 0.0f;

  LineBuilder lines(out, metrics->lineSkip, HorizontalFraction(style.anchor));
  char32_t previous = 0;
  for (size_t position = 0; position < text.size();) {
    const char32_t c = NextCodepoint(text, position);
    if (c == U'\n') {
      lines.NewLine();
      previous = 0;
      continue;
    }
    if (c < U' ') continue;  // other control characters have no look
    const Glyph& glyph = glyphs.Get(c, bucket, style.bold);
    const float kerning = glyphs.Kerning(previous, c, bucket, style.bold);
    if (c == U' ') {
      lines.MarkSpace();
      lines.Add(glyph, kerning);
      lines.SpaceDone();
    } else {
      lines.Add(glyph, kerning);
      if (wrap > 0.0f && lines.Pen() > wrap && lines.CanWrap()) lines.Wrap();
    }
    previous = c;
  }
  lines.End();

  const float blockHeight =
      static_cast<float>(lines.Lines() - 1) * metrics->lineSkip + metrics->height;
  const float top = blockHeight * (1.0f - VerticalFraction(style.anchor));
  for (PlacedGlyph& g : out) {
    // y down from the block's top to y up from the reference point; then to screen pixels.
    const float bottom = top - (g.box.y + g.box.height);
    g.box = {g.box.x * scale, bottom * scale, g.box.width * scale, g.box.height * scale};
  }
}

}  // namespace engine
