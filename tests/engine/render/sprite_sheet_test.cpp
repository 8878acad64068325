/*
 * Paints the sprite sheet once and examines its pixels: where each sprite lies, how its alpha runs
 * from solid to clear, and what colour it carries. The helpers look a sprite up by name and then
 * sample or count pixels inside its rectangle, so the tests speak in fractions of a sprite's box
 * and not in sheet coordinates. All tests share the one painted sheet and only read it; the last
 * paints a second to compare.
 */
#include "engine/render/sprite_sheet.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_names.h"

namespace render_test {
namespace {

namespace sprites = engine::sprites;

// The order matters: the eight shapes come first and the icons follow from index 8, where the icon
// test starts its loop. A new shape put before the icons means moving that start.
const char* const kAllSprites[] = {
    sprites::kCircle,          sprites::kSquare,      sprites::kRoundedRect,  sprites::kTriangle,
    sprites::kPentagon,        sprites::kHexagon,     sprites::kBall,         sprites::kDot,
    sprites::kIconPause,       sprites::kIconPlay,    sprites::kIconSettings, sprites::kIconHelp,
    sprites::kIconLeaderboard, sprites::kIconShare,   sprites::kIconStar,     sprites::kIconHome,
    sprites::kIconReplay,      sprites::kIconSoundOn, sprites::kIconSoundOff, sprites::kIconClose,
    sprites::kIconVideo,       sprites::kIconHand,
};

class SpriteSheetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sheet_ = new engine::SpriteSheet(engine::GenerateSpriteSheet()); }
  static void TearDownTestSuite() { delete sheet_; }

  // An unknown name fails the test but falls back to region 0, so the lookup never uses index -1
  // and the test can run on. The reference points into the shared sheet and is good until the
  // suite is torn down.
  static const engine::SpriteRegion& Region(const char* name) {
    const int index = engine::FindSprite(name);
    EXPECT_GE(index, 0) << name;
    return sheet_->Region(index < 0 ? 0 : index);
  }
  /// Alpha at a fraction of the sprite's box (0, 0 upper left; 1, 1 lower right).
  static int AlphaAt(const char* name, float fx, float fy) {
    // Scaling by the size less one and rounding keeps both ends inside the box. For a width of
    // 128, 0 gives column 0, 0.5 gives 63.5 + 0.5 = 64, and 1 gives 127, the last column.
    const engine::PixelRect& r = Region(name).rect;
    return sheet_->AlphaAt(r.x + static_cast<int>(fx * (r.width - 1) + 0.5f),
                           r.y + static_cast<int>(fy * (r.height - 1) + 0.5f));
  }
  struct Counts {
    int opaque = 0;
    int partial = 0;
    int clear = 0;
  };
  // Sorts each pixel of the box into exactly one group, so the three counts add up to its area.
  static Counts Count(const char* name) {
    const engine::PixelRect& r = Region(name).rect;
    Counts counts;
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) {
        const int a = sheet_->AlphaAt(x, y);
        if (a == 255) {
          ++counts.opaque;
        } else if (a == 0) {
          ++counts.clear;
        } else {
          ++counts.partial;
        }
      }
    }
    return counts;
  }

  static engine::SpriteSheet* sheet_;
};
engine::SpriteSheet* SpriteSheetTest::sheet_ = nullptr;

TEST_F(SpriteSheetTest, EverySpriteHasItsOwnPlaceInsideTheSheet) {
  for (const char* name : kAllSprites) {
    const engine::PixelRect& r = Region(name).rect;
    EXPECT_GT(r.width, 0) << name;
    EXPECT_GE(r.x, 0) << name;
    EXPECT_LE(r.x + r.width, sheet_->Width()) << name;
    EXPECT_LE(r.y + r.height, sheet_->Height()) << name;
    for (const char* other : kAllSprites) {
      // Comparing pointers is enough here, as both names come from the same array.
      if (other == name) continue;
      const engine::PixelRect& o = Region(other).rect;
      // Boxes are half-open, so touching is allowed: one from x 0 with width 64 and another
      // starting at x 64 are apart. One separating side is enough.
      const bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y ||
                         o.y + o.height <= r.y;
      EXPECT_TRUE(apart) << name << " overlaps " << other;
    }
  }
  EXPECT_EQ(engine::FindSprite("no such sprite"), -1);
  EXPECT_EQ(engine::FindSprite(""), -1);
}

TEST_F(SpriteSheetTest, ShapesAreOpaqueInsideAndAntiAliasedAtTheirEdges) {
  struct Shape {
    const char* name;
    float edgeX, edgeY;  // a point just on the shape's edge, as fractions of the box
  };
  const Shape shapes[] = {
      {sprites::kCircle, 0.5f, 0.0f},      {sprites::kSquare, 0.0f, 0.5f},
      {sprites::kRoundedRect, 0.5f, 0.0f}, {sprites::kTriangle, 0.5f, 0.0f},
      {sprites::kPentagon, 0.5f, 0.0f},    {sprites::kHexagon, 0.5f, 0.0f},
      {sprites::kBall, 0.0f, 0.5f},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(AlphaAt(s.name, 0.5f, 0.5f), 255);
    // The outermost row or column of the box must be partly covered: 0 would mean the shape stops
    // short of its box, 255 that its edge is cut off hard.
    const int edge = AlphaAt(s.name, s.edgeX, s.edgeY);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    const Counts counts = Count(s.name);
    EXPECT_GT(counts.partial, 8);  // a soft rim, not a hard step
    EXPECT_GT(counts.opaque, counts.partial);
  }
  // Round shapes leave their box's corners empty; the square fills its box.
  EXPECT_EQ(AlphaAt(sprites::kCircle, 0.0f, 0.0f), 0);
  EXPECT_EQ(AlphaAt(sprites::kRoundedRect, 0.0f, 0.0f), 0);
  // A point near the upper left, outside the slanting side of a triangle whose tip is at the top
  // centre.
  EXPECT_EQ(AlphaAt(sprites::kTriangle, 0.05f, 0.2f), 0);
  EXPECT_GT(AlphaAt(sprites::kSquare, 0.0f, 0.0f), 0);
}

TEST_F(SpriteSheetTest, BallIsShadedAndDotIsSoft) {
  const engine::PixelRect& ball = Region(sprites::kBall).rect;
  // Reads the red channel only. The fraction is scaled by the full size and truncated, so it must
  // stay below 1 to remain inside the ball's box.
  const auto brightness = [&](float fx, float fy) {
    const int x = ball.x + static_cast<int>(fx * ball.width);
    const int y = ball.y + static_cast<int>(fy * ball.height);
    return static_cast<int>(sheet_->Pixels()[(static_cast<size_t>(y) * sheet_->Width() + x) * 4]);
  };
  EXPECT_GT(brightness(0.35f, 0.35f), brightness(0.8f, 0.8f) + 20);  // highlight upper left
  EXPECT_GE(brightness(0.8f, 0.8f), 150);                            // still bright

  EXPECT_GT(AlphaAt(sprites::kDot, 0.5f, 0.5f), 240);
  // 0.3 lies 0.2 of the height above the centre, which is 40% of the way to the top edge. The wide
  // range demands a gradual fade there without fixing its exact curve.
  const int halfway = AlphaAt(sprites::kDot, 0.5f, 0.3f);
  EXPECT_GT(halfway, 40);
  EXPECT_LT(halfway, 220);
  EXPECT_EQ(AlphaAt(sprites::kDot, 0.0f, 0.0f), 0);
}

TEST_F(SpriteSheetTest, IconsHaveInkWithSoftEdgesAndDifferFromEachOther) {
  std::vector<std::vector<std::uint8_t>> masks;
  for (int i = 8; i < static_cast<int>(std::size(kAllSprites)); ++i) {
    const char* name = kAllSprites[i];
    SCOPED_TRACE(name);
    const Counts counts = Count(name);
    const int all = counts.opaque + counts.partial + counts.clear;
    // The limits scale with the box. In one of 64 by 64, 4096 pixels, more than 341 must be opaque
    // and more than 1024 clear.
    EXPECT_GT(counts.opaque, all / 12);  // some ink
    EXPECT_GT(counts.clear, all / 4);    // not a filled box
    EXPECT_GT(counts.partial, 20);       // anti-aliased
    const engine::PixelRect& r = Region(name).rect;
    std::vector<std::uint8_t> mask;
    // Each icon is reduced to a coarse mask of ones and zeros, taken from every fourth pixel in
    // both directions. Icons that differ only in faint edge alpha therefore count as the same and
    // fail.
    for (int y = r.y; y < r.y + r.height; y += 4) {
      for (int x = r.x; x < r.x + r.width; x += 4) mask.push_back(sheet_->AlphaAt(x, y) > 127);
    }
    for (const auto& earlier : masks) EXPECT_NE(mask, earlier);
    masks.push_back(mask);
  }
}

TEST_F(SpriteSheetTest, RoundedRectangleCarriesASlicingBorderAndSpritesAreWhite) {
  EXPECT_GT(Region(sprites::kRoundedRect).border, 0);
  // The borders on both sides must leave a middle strip that can stretch.
  EXPECT_LT(Region(sprites::kRoundedRect).border * 2, Region(sprites::kRoundedRect).rect.width);
  EXPECT_EQ(Region(sprites::kCircle).border, 0);
  // White everywhere (colour comes from the tint), the ball aside.
  const engine::PixelRect& r = Region(sprites::kIconStar).rect;
  // The samples ignore alpha, so clear pixels must be white as well; filtering at a soft edge
  // would otherwise mix in another colour.
  for (int y = r.y; y < r.y + r.height; y += 7) {
    for (int x = r.x; x < r.x + r.width; x += 7) {
      const std::uint8_t* p = &sheet_->Pixels()[(static_cast<size_t>(y) * sheet_->Width() + x) * 4];
      EXPECT_EQ(p[0], 255);
      EXPECT_EQ(p[1], 255);
      EXPECT_EQ(p[2], 255);
    }
  }
}

TEST_F(SpriteSheetTest, GenerationIsTheSameEveryTime) {
  const engine::SpriteSheet again = engine::GenerateSpriteSheet();
  EXPECT_EQ(again.Pixels(), sheet_->Pixels());
}

}  // namespace
}  // namespace render_test
