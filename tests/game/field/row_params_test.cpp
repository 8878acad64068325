// The difficulty numbers of a row (hit-point factor, pickup divisor, block odds, base hit points
// and the two hit-point ranges) for fields of several heights, and the reseed arithmetic.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/platform/entropy.h"
#include "engine/platform/random.h"
#include "engine/platform/shared_random.h"
#include "game/field/dribo_blocks.h"

namespace dribo {
namespace {

struct FieldCase {
  int rows;
  float T, F, D;
  int A;
};

TEST(RowParams, FactorsFollowTheFieldHeight) {
  const FieldCase cases[] = {
      {9, 6.0f, 2.46f, 2.58f, 2},    // the game's field
      {7, 3.0f, 1.83f, 2.04f, 2},    //
      {12, 10.5f, 3.405f, 2.6f, 2},  // pickup divisor capped at 2.6
      {5, 0.0f, 1.2f, 1.5f, 3},      // nearest(2.75)
      {4, -1.5f, 1.2f, 1.5f, 3},     // factors never below their base
      {6, 1.5f, 1.515f, 1.77f, 2},   // nearest(2.5) is 2: halves go to the even neighbour
      {2, -4.5f, 1.2f, 1.5f, 4},     // nearest(3.5) is 4
      {20, 22.5f, 5.925f, 2.6f, 2},  // block odds never below 2
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.rows);
    const RowParams p = RowParams::For(c.rows, 1, 1);
    EXPECT_FLOAT_EQ(p.T, c.T);
    EXPECT_FLOAT_EQ(p.F, c.F);
    EXPECT_FLOAT_EQ(p.D, c.D);
    EXPECT_EQ(p.A, c.A);
  }
}

struct HitPointCase {
  int rows, round, balls;
  int H, normalLow, normalHigh, wideLow;
  float wideHigh;
};

TEST(RowParams, BaseHitPointsAndRanges) {
  const HitPointCase cases[] = {
      // R = 9, one ball: N = 1 gives H = 2 (normal 1..3, wide 1..4.92).
      {9, 1, 1, 2, 1, 3, 1, 4.92f},
      // N = 4: nearest(1.23) + nearest(3.6) = 1 + 4.
      {9, 4, 1, 5, 2, 6, 3, 12.3f},
      // N = 5: nearest(4.5) is 4, so H stays 5.
      {9, 5, 1, 5, 2, 6, 3, 12.3f},
      // N = 6: nearest(5.4) = 5 gives H = 6; H > 3 halves the normal low end.
      {9, 6, 1, 6, 3, 7, 3, 14.76f},
      // H = 3 still starts the normal range at 1; P = 7 (below 8) starts the wide one at 1.
      {9, 2, 1, 3, 1, 4, 1, 7.38f},
      // Many balls: capped at ceil(9 * 0.5 * 50) = 225; the wide range tops at 553.5.
      {9, 1, 1000, 225, 112, 226, 138, 553.5f},
      // Nothing yet: at least 1.
      {9, 0, 0, 1, 1, 2, 1, 2.46f},
      // R = 12 caps at 300.
      {12, 3, 1000, 300, 150, 301, 255, 1021.5f},
  };
  for (const HitPointCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "R=" << c.rows << " N=" << c.round << " B=" << c.balls);
    const RowParams p = RowParams::For(c.rows, c.round, c.balls);
    EXPECT_EQ(p.H, c.H);
    EXPECT_EQ(p.normalLow, c.normalLow);
    EXPECT_EQ(p.normalHigh, c.normalHigh);
    EXPECT_EQ(p.wideLow, c.wideLow);
    EXPECT_FLOAT_EQ(p.wideHigh, c.wideHigh);
  }
}

TEST(RowParams, NoBlockOfTheGameFieldCanExceedTheWideCap) {
  // Whatever the round and balls, truncating the top of the wide range gives at most 553.
  for (int balls : {1, 10, 49, 50, 200, 100000}) {
    for (int round : {1, 10, 100, 1000}) {
      const RowParams p = RowParams::For(9, round, balls);
      EXPECT_LE(p.H, 225);
      EXPECT_LE(static_cast<int>(p.wideHigh), 553);
    }
  }
}

TEST(RandomState, FreshSeedIsTheHashMagnitudePlusTicksInUnsigned32Bits) {
  struct Case {
    std::int32_t hash;
    std::int64_t ticks;
    std::int32_t seed;
  };
  const Case cases[] = {
      {5, 1'234'567, 5 + 2345},            // (1,234,567 mod 1,000,000) / 100 = 2345
      {-5, 99, 5},                         // below 100 ticks adds nothing
      {0, 638'396'640'000'999'999, 9999},  // only the last million ticks count
      {INT_MIN, 100, INT_MIN + 1},         // |INT_MIN| is 2^31, which wraps to INT_MIN
      {INT_MAX, 200, INT_MIN + 1},         // the sum wraps
      {-INT_MAX, 0, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hash);
    EXPECT_EQ(DriboBlocks::MakeSeed(c.hash, c.ticks), c.seed);
  }
}

TEST(RandomState, AGivenSeedIsUsedAsItIsAndAFreshOneRepeatsInSeededRuns) {
  engine::Engine engine;
  DriboBlocks::UpdateRandomState(engine, 1234);
  EXPECT_EQ(engine.Get<engine::SharedRandom>().Generator(), engine::Random(1234));

  auto freshDraws = [](std::uint64_t runSeed) {
    engine::Engine run;
    run.Get<engine::EntropySource>().UseSeed(runSeed);
    std::vector<int> draws;
    for (int i = 0; i < 3; ++i) {
      DriboBlocks::UpdateRandomState(run, -1);
      draws.push_back(run.Get<engine::SharedRandom>().Range(0, 1'000'000));
    }
    return draws;
  };
  EXPECT_EQ(freshDraws(3), freshDraws(3));
  EXPECT_NE(freshDraws(3), freshDraws(4));
  // Each reseed takes a new identifier and a later clock reading.
  const std::vector<int> draws = freshDraws(3);
  EXPECT_NE(draws[0], draws[1]);
}

}  // namespace
}  // namespace dribo
