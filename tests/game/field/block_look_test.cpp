// What a block shows for its hit points: the label text (plain, thousands and millions in the
// "N1" style of the device's conventions) and the hue of its colour.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/number_format.h"
#include "engine/render/color.h"
#include "game/field/items.h"

namespace dribo {
namespace {

TEST(BlockLook, LabelTextByRange) {
  const engine::NumberConventions invariant = engine::NumberConventions::Invariant();
  const struct {
    int hp;
    const char* text;
  } cases[] = {
      {0, "0"},
      {9, "9"},
      {999, "999"},
      {1000, "1.0K"},
      {1500, "1.5K"},
      {1050, "1.1K"},
      {25000, "25.0K"},
      {999'949, "999.9K"},
      {999'999, "1,000.0K"},  // 999.999 rounds up and is grouped
      {1'000'000, "1.0M"},
      {2'500'000, "2.5M"},
      {999'999'999, "1,000.0M"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ItemBlock::HPText(c.hp, invariant), c.text) << c.hp;
  }
}

TEST(BlockLook, LabelFollowsTheDeviceNumberConventions) {
  const engine::NumberConventions german{",", ".", "\3"};
  EXPECT_EQ(ItemBlock::HPText(1500, german), "1,5K");
  EXPECT_EQ(ItemBlock::HPText(999'999, german), "1.000,0K");
  EXPECT_EQ(ItemBlock::HPText(999, german), "999");  // plain numbers are never grouped
}

TEST(BlockLook, HueByHitPoints) {
  const struct {
    int hp;
    float hue;
  } cases[] = {
      {0, 0.11f},       {5, 0.159166667f}, {9, 0.1985f},    {10, 0.25277779f}, {15, 0.376388895f},
      {19, 0.4752778f}, {20, 0.5277778f},  {49, 0.635185f}, {50, 0.75f},       {100, 0.875f},
      {149, 0.9975f},   {150, 0.0f},       {553, 0.0f},     {1'000'000, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hp);
    const engine::Color expected = engine::ColorFromHsv(c.hue, 1.0f, 1.0f);
    const engine::Color actual = ItemBlock::GetColorByHP(c.hp);
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_FLOAT_EQ(actual.a, 1.0f);
  }
  // 150 and more are pure red.
  EXPECT_EQ(ItemBlock::GetColorByHP(150), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace dribo
