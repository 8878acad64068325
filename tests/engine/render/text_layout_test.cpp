#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/utf8.h"

namespace render_test {
namespace {

using engine::TextAnchor;

struct Decoded {
  std::string text;
  std::vector<char32_t> codepoints;
};

TEST(Utf8, DecodesAndReplacesWhatIsMalformed) {
  const Decoded cases[] = {
      {"A1", {U'A', U'1'}},
      {"\xc3\xa9", {0xE9}},
      {"\xef\xbc\x8c", {0xFF0C}},
      {"\xf0\x9f\x8e\xb1", {0x1F3B1}},
      {"\xff", {0xFFFD}},              // not a lead byte
      {"\xe2\x82", {0xFFFD, 0xFFFD}},  // cut short
      {"\xc3(", {0xFFFD, U'('}},       // bad continuation
      {"\xc0\xaf", {0xFFFD}},          // overlong
      {"\xed\xa0\x80", {0xFFFD}},      // a surrogate
  };
  for (const Decoded& c : cases) {
    std::vector<char32_t> got;
    // `NextCodepoint` moves `i` past what it read, so the loop has no increment and would hang if
    // a bad byte were not consumed. The cut-short pair gives two replacements, one per byte, while
    // the overlong pair gives a single one for both.
    for (size_t i = 0; i < c.text.size();) got.push_back(engine::NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.codepoints) << c.text;
  }
}

class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayoutTest() {
    log.SetEcho(false);
    log.SetCapture(true);
  }

  engine::Rect Bounds(const std::string& text, TextAnchor anchor, float wrap = 0.0f,
                      float pixels = 40.0f) {
    engine::TextStyle style;
    style.pixelSize = pixels;
    style.anchor = anchor;
    style.wrapWidth = wrap;
    engine::LayoutText(glyphs, text, style, placed);
    // Without this, no glyphs would leave the ±1e9 start values in place and give a box of
    // negative size.
    if (placed.empty()) return {};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& g : placed) {
      x0 = std::min(x0, g.box.x);
      y0 = std::min(y0, g.box.y);
      x1 = std::max(x1, g.box.x + g.box.width);
      y1 = std::max(y1, g.box.y + g.box.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  // Must stay declared before `glyphs`: members are built in this order, and the cache is handed
  // the log in its constructor.
  engine::Log log;
  engine::GlyphCache glyphs{
      log, {0, 0, 2048, 2048}, 2048, 2048, nullptr, DRIBO_TEST_FONT, DRIBO_TEST_BOLD_FONT};
  std::vector<engine::PlacedGlyph> placed;
};

TEST_F(TextLayoutTest, AnchorsPlaceTheBlockAroundThePoint) {
  struct Case {
    TextAnchor anchor;
    float expectLeft;   // fraction of the width left of the point
    float expectBelow;  // fraction of the height below the point
  };
  const Case cases[] = {
      {TextAnchor::kUpperLeft, 0.0f, 1.0f},   {TextAnchor::kMiddleCenter, 0.5f, 0.5f},
      {TextAnchor::kLowerRight, 1.0f, 0.0f},  {TextAnchor::kMiddleLeft, 0.0f, 0.5f},
      {TextAnchor::kUpperCenter, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    // The anchor point is the origin and y grows upwards. A centred block 50 wide has its left
    // edge at -25, and 25 / 50 gives the expected 0.5.
    const engine::Rect b = Bounds("HH", c.anchor);
    SCOPED_TRACE(static_cast<int>(c.anchor));
    ASSERT_GT(b.width, 20.0f);
    EXPECT_NEAR(-b.x / b.width, c.expectLeft, 0.1f);
    // Ink sits inside the line box (ascent to descent), so allow for its margins.
    EXPECT_NEAR(-b.y / b.height, c.expectBelow, 0.35f);
  }
  // Middle centre puts the digits' middle close to the point.
  const engine::Rect digits = Bounds("88", TextAnchor::kMiddleCenter);
  EXPECT_NEAR(digits.y + digits.height * 0.5f, 0.0f, 40.0f * 0.1f);
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndWrapAtSpaces) {
  const engine::Rect one = Bounds("AAAA", TextAnchor::kUpperLeft);
  const engine::Rect two = Bounds("AAAA\nAAAA", TextAnchor::kUpperLeft);
  EXPECT_NEAR(two.width, one.width, 1.0f);
  EXPECT_GT(two.height, one.height * 1.8f);

  const engine::Rect unwrapped = Bounds("AA AA AA AA", TextAnchor::kUpperLeft);
  // Four words and three spaces wrapped at 60% of their width leave room for two words on a line
  // but not three, so two lines come out.
  const engine::Rect wrapped =
      Bounds("AA AA AA AA", TextAnchor::kUpperLeft, unwrapped.width * 0.6f);
  EXPECT_LE(wrapped.width, unwrapped.width * 0.6f + 1.0f);
  EXPECT_GT(wrapped.height, one.height * 1.8f);
  EXPECT_EQ(placed.size(), 8u);  // every letter kept, the spaces at the breaks drawn as nothing
  // A word longer than the width stays whole on its line.
  const engine::Rect longWord = Bounds("AAAAAAAA", TextAnchor::kUpperLeft, 30.0f);
  EXPECT_NEAR(longWord.height, one.height, 1.0f);
}

TEST_F(TextLayoutTest, ControlCharactersTakeNoRoomAndNeedNoGlyph) {
  const engine::Rect plain = Bounds("AB", TextAnchor::kUpperLeft);
  // The `\x01` stands last because a hex escape would swallow a following letter such as B as
  // another digit.
  const engine::Rect controls = Bounds("A\t\rB\x01", TextAnchor::kUpperLeft);
  EXPECT_EQ(placed.size(), 2u);
  EXPECT_NEAR(controls.width, plain.width, 0.5f);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TextLayoutTest, CentredLinesAreEachCentred) {
  Bounds("AAAAAA\nA", TextAnchor::kUpperCenter);
  ASSERT_EQ(placed.size(), 7u);
  // The last glyph is the single A of the second line. Centring only the block as a whole would
  // leave it far to the left of zero.
  const auto& lone = placed.back();
  EXPECT_NEAR(lone.box.x + lone.box.width * 0.5f, 0.0f, 3.0f);
}

TEST_F(TextLayoutTest, SizesComeFromAFewBucketsScaledToTheAskedSize) {
  EXPECT_EQ(engine::GlyphCache::BucketFor(40.0f), engine::GlyphCache::BucketFor(39.0f));
  for (float px : {7.0f, 13.0f, 40.0f, 97.0f, 250.0f}) {
    const float bucket = engine::GlyphCache::BucketPixels(engine::GlyphCache::BucketFor(px));
    EXPECT_GE(bucket, px);
    // Glyphs are only ever scaled down from their bucket, and by little: 13 pixels may use a
    // bucket of at most 14.95. The floor of 8 matters only for sizes below about 7.
    EXPECT_LE(bucket, std::max(px * 1.15f, 8.0f)) << px;
  }
  const engine::Rect small = Bounds("8", TextAnchor::kMiddleCenter, 0.0f, 40.0f);
  const engine::Rect large = Bounds("8", TextAnchor::kMiddleCenter, 0.0f, 80.0f);
  EXPECT_NEAR(large.height / small.height, 2.0f, 0.1f);
}

TEST_F(TextLayoutTest, MissingFontsMeanNoTextAndAnError) {
  engine::GlyphCache missing{
      log, {0, 0, 512, 512}, 512, 512, nullptr, "/no/such/font.ttf", "/no/such/bold.ttf"};
  engine::TextStyle style;
  engine::LayoutText(missing, "12", style, placed);
  EXPECT_TRUE(placed.empty());
  EXPECT_GE(log.ErrorCount(), 1);
}

TEST_F(TextLayoutTest, AFullGlyphAreaStartsAgainAtTheNextFrame) {
  engine::GlyphCache tiny{
      log, {0, 0, 64, 64}, 64, 64, nullptr, DRIBO_TEST_FONT, DRIBO_TEST_BOLD_FONT};
  engine::TextStyle style;
  style.pixelSize = 30.0f;
  engine::LayoutText(tiny, "ABCDEFGH", style, placed);
  const size_t first = placed.size();
  EXPECT_LT(first, 8u);  // not all fit
  EXPECT_GT(first, 0u);
  // Room is reclaimed here, not in the middle of a layout, so glyphs already placed in a frame
  // keep their spot in the area.
  tiny.BeginFrame();
  engine::LayoutText(tiny, "GH", style, placed);
  EXPECT_EQ(placed.size(), 2u);
}

}  // namespace
}  // namespace render_test
