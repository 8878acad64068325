/*
 * Pins the conversion from hue, saturation and value to RGB, including wrapping, clamping and a
 * NaN hue, and the rounding of float colours to 8-bit channels.
 */
#include "engine/render/color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace render_test {
namespace {

// Hue is counted in turns, so 1.0 is a full circle. At 0.11 it lies 0.11 * 6 = 0.66 into the first
// sixth, which is the expected green.
struct HsvCase {
  float h, s, v;
  engine::Color expected;
};

TEST(ColorFromHsv, ConvertsTheUsualWay) {
  const HsvCase cases[] = {
      {0.0f, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
      {1.0f, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}},  // a full turn is red again
      {1.0f / 3.0f, 1.0f, 1.0f, {0.0f, 1.0f, 0.0f, 1.0f}},
      {2.0f / 3.0f, 1.0f, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
      {1.0f / 6.0f, 1.0f, 1.0f, {1.0f, 1.0f, 0.0f, 1.0f}},
      {0.5f, 1.0f, 1.0f, {0.0f, 1.0f, 1.0f, 1.0f}},
      {0.75f, 1.0f, 1.0f, {0.5f, 0.0f, 1.0f, 1.0f}},
      {0.11f, 1.0f, 1.0f, {1.0f, 0.66f, 0.0f, 1.0f}},
      {0.3f, 0.0f, 0.4f, {0.4f, 0.4f, 0.4f, 1.0f}},    // no saturation: grey
      {0.3f, 1.0f, 0.0f, {0.0f, 0.0f, 0.0f, 1.0f}},    // no value: black
      {-0.25f, 1.0f, 1.0f, {0.5f, 0.0f, 1.0f, 1.0f}},  // wraps like 0.75
      {0.0f, 2.0f, -1.0f, {0.0f, 0.0f, 0.0f, 1.0f}},   // clamped
  };
  for (const HsvCase& c : cases) {
    const engine::Color got = engine::ColorFromHsv(c.h, c.s, c.v);
    SCOPED_TRACE(::testing::Message() << c.h << " " << c.s << " " << c.v);
    EXPECT_NEAR(got.r, c.expected.r, 1e-4f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-4f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-4f);
    EXPECT_EQ(got.a, 1.0f);
  }
  // A NaN hue counts as hue 0, which is red, and the alpha argument passes through unchanged.
  const engine::Color nan =
      engine::ColorFromHsv(std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, 0.5f);
  EXPECT_EQ(nan, (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
}

TEST(Color32, RoundsAndClamps) {
  // 0.5 * 255 = 127.5 rounds up to 128, and the alpha of 2 is clamped to 255.
  EXPECT_EQ(engine::ToColor32({1.0f, 0.0f, 0.5f, 2.0f}), (engine::Color32{255, 0, 128, 255}));
  EXPECT_EQ(engine::ToColor32({-1.0f, 0.2f, 1.0f / 255.0f, 0.0f}), (engine::Color32{0, 51, 1, 0}));
}

}  // namespace
}  // namespace render_test
