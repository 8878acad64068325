// The seedable generator: a seed fixes the whole sequence (pinned against an independent port of
// xoshiro128** with SplitMix64 seeding, so every platform replays the same games), integer ranges
// never reach their end, float ranges reach both, empty ranges give their start.
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

namespace platform_test {
namespace {

using engine::Random;

// Takes the generator by value, so the draws advance a private copy and the caller's generator
// stays where it was. The reseeding test below relies on this when it calls Draws on the same
// object several times.
std::vector<std::uint32_t> Draws(Random random, int count) {
  std::vector<std::uint32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.NextUInt32());
  return draws;
}

TEST(RandomTest, ASeedFixesTheSequenceOnEveryPlatform) {
  struct Case {
    std::int32_t seed;
    std::vector<std::uint32_t> first;
  };
  const Case cases[] = {
      {0, {0xdec9045d, 0x9a089d75, 0xab77d362, 0xc3e16405}},
      {1, {0x650941ba, 0x54d30301, 0x25d2f321, 0x3fabdca9}},
      {-1, {0x13bdbe29, 0x894d4f2d, 0xa2d85227, 0x68a9dbc8}},
      {123456789, {0x5045157d, 0xabca7e60, 0x6dbb078e, 0xf0357e1e}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    EXPECT_EQ(Draws(Random(c.seed), 4), c.first);
  }

  // The bounded draws are pinned as well as the raw ones: the same seed must also give the same
  // digits, so a new way of mapping raw values to a range would fail here even with the raw
  // sequence intact.
  Random ints(42);
  std::vector<int> digits;
  for (int i = 0; i < 12; ++i) digits.push_back(ints.Range(0, 10));
  EXPECT_EQ(digits, (std::vector<int>{4, 9, 0, 5, 6, 5, 6, 5, 8, 6, 7, 2}));
  // A fresh generator with the same seed, so the expected floats start from the first draw rather
  // than after the twelve digits. The comparison is exact, with no tolerance.
  Random floats(42);
  const float expected[] = {3.8274033069610596f, 4.939574718475342f, 3.007967948913574f,
                            4.079074859619141f};
  for (float value : expected) EXPECT_EQ(floats.Range(3.0f, 5.0f), value);
}

TEST(RandomTest, ReseedingRestartsAndACopyForksTheSameSequence) {
  Random random(77);
  const auto first = Draws(random, 100);
  // Moves the generator off its start. Draws worked on a copy, so without these steps the check
  // after Seed would pass even if Seed did nothing.
  for (int i = 0; i < 37; ++i) random.NextUInt32();

  random.Seed(77);
  EXPECT_EQ(Draws(random, 100), first);
  const Random copy = random;
  EXPECT_EQ(Draws(copy, 50), Draws(random, 50));
  EXPECT_NE(Draws(Random(78), 100), first);
}

struct IntRange {
  int a;
  int b;
};

// SCOPED_TRACE streams its argument, so this operator makes a failure name its range, such as
// [-180, 180).
std::ostream& operator<<(std::ostream& out, const IntRange& r) {
  return out << "[" << r.a << ", " << r.b << ")";
}

TEST(RandomTest, IntegerRangesStayWithinAndNeverGiveTheirEnd) {
  const IntRange cases[] = {{0, 1},
                            {0, 2},
                            {0, 3},
                            {-180, 180},
                            {-3, -1},
                            {INT_MAX - 1, INT_MAX},
                            {INT_MIN, INT_MIN + 2},
                            {INT_MIN, INT_MAX}};
  Random random(5);
  for (const IntRange& r : cases) {
    SCOPED_TRACE(r);
    std::map<int, int> seen;
    // For the widest range that is checked for completeness, 360 values, this gives about 55 draws
    // a value, so a missing value points to the mapping and not to chance.
    for (int i = 0; i < 20'000; ++i) {
      const int value = random.Range(r.a, r.b);
      ASSERT_GE(value, r.a);
      ASSERT_LT(value, r.b);
      ++seen[value];
    }
    // Widened before subtracting: INT_MAX - INT_MIN is 4294967295, which overflows an int. That
    // range is also far too wide to be covered by 20,000 draws, hence the limit below.
    const long long span = static_cast<long long>(r.b) - r.a;
    if (span <= 360) {
      EXPECT_EQ(static_cast<long long>(seen.size()), span);  // every value comes out
    }
  }
}

TEST(RandomTest, SmallIntegerRangesAreEven) {
  Random random(11);
  int counts[3] = {0, 0, 0};
  constexpr int kDraws = 30'000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Range(0, 3)];
  // The expected count is 10,000 with 500 allowed either way, about six standard deviations
  // (roughly 82) for an even generator.
  for (int count : counts) EXPECT_NEAR(count, kDraws / 3, kDraws / 60);
}

TEST(RandomTest, AnEmptyIntegerRangeGivesItsStartAndStillTakesADraw) {
  const IntRange cases[] = {{3, 3}, {5, 2}, {0, INT_MIN}, {INT_MAX, 0}};
  for (const IntRange& r : cases) {
    SCOPED_TRACE(r);
    // Two generators with equal seeds: one goes through Range, the other takes a single raw draw.
    // They compare equal afterwards only if Range used up exactly one draw.
    Random random(9);
    Random reference(9);
    EXPECT_EQ(random.Range(r.a, r.b), r.a);
    reference.NextUInt32();
    EXPECT_EQ(random, reference);  // draw order stays the same whatever the bounds
  }
}

TEST(RandomTest, FloatRangesReachBothEndsExactly) {
  struct Case {
    float a;
    float b;
  };
  // Besides ordinary ranges, the cases hold ends of very different magnitude, a descending range
  // and one of zero width.
  const Case cases[] = {{0.0f, 1.0f},   {0.1f, 0.3f}, {-5.0f, 5.0f}, {3.0f, 5.0f},
                        {1e-7f, 3e38f}, {5.0f, 1.0f}, {2.0f, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " .. " << c.b);
    EXPECT_EQ(Random::MapToRange(0u, c.a, c.b), c.a);
    EXPECT_EQ(Random::MapToRange(0xFFu, c.a, c.b), c.a);  // only the top 24 bits count
    EXPECT_EQ(Random::MapToRange(0xFFFFFFFFu, c.a, c.b), c.b);
    EXPECT_EQ(Random::MapToRange(0xFFFFFF00u, c.a, c.b), c.b);
    const float low = std::min(c.a, c.b);
    const float high = std::max(c.a, c.b);
    // The smallest two steps above zero, the middle, and the two steps just below the top: with
    // the low 8 bits dropped, the last two are 0xFFFFFE and 0xFFFFFD.
    for (std::uint32_t raw : {0x100u, 0x200u, 0x80000000u, 0xFFFFFE00u, 0xFFFFFDFFu}) {
      const float value = Random::MapToRange(raw, c.a, c.b);
      EXPECT_GE(value, low) << raw;
      EXPECT_LE(value, high) << raw;
    }
  }
  EXPECT_NEAR(Random::MapToRange(0x80000000u, 0.0f, 2.0f), 1.0f, 1e-6f);
}

TEST(RandomTest, FloatDrawsStayWithinTheRange) {
  Random random(3);
  for (int i = 0; i < 50'000; ++i) {
    const float value = random.Range(3.0f, 5.0f);
    ASSERT_GE(value, 3.0f);
    ASSERT_LE(value, 5.0f);
  }
}

}  // namespace
}  // namespace platform_test
