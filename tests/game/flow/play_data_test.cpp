// The play data's reset at a game start and the physics layers the game tells apart.
#include "game/flow/play_data.h"

#include <gtest/gtest.h>

#include "engine/physics/physics_layers.h"

namespace dribo {
namespace {

void ExpectFreshGame(const PlayData& play) {
  EXPECT_EQ(play.score, 0);
  EXPECT_EQ(play.time, 0.0f);
  EXPECT_EQ(play.balls, 1);
  EXPECT_EQ(play.round, 0);
  EXPECT_EQ(play.fast, 1.0f);
  EXPECT_TRUE(play.blocks.empty());
  EXPECT_TRUE(play.props.empty());
}

TEST(PlayData, AGameStartResetsEverythingWhateverThePreviousGameLeft) {
  PlayData& play = PlayData::Instance();
  EXPECT_EQ(&play, &PlayData::Instance());  // one object, never replaced
  play.OnPlayStart();
  ExpectFreshGame(play);

  play.score = 912;
  play.time = 75.5f;
  play.balls = 38;
  play.round = 41;
  play.fast = 1.8f;
  play.blocks.emplace_back(nullptr);
  play.props.emplace_back(nullptr);
  const auto* blocksBefore = &play.blocks;
  play.OnPlayStart();
  ExpectFreshGame(play);
  EXPECT_EQ(&play.blocks, blocksBefore);  // emptied, not replaced
}

TEST(DriboLayer, BallsBlocksAndWallsAreTheLayersNamedTenNineAndEight) {
  EXPECT_EQ(DriboLayer::Ball(), engine::NameToLayer("Layer10"));
  EXPECT_EQ(DriboLayer::Block(), engine::NameToLayer("Layer9"));
  EXPECT_EQ(DriboLayer::Wall(), engine::NameToLayer("Layer8"));
  EXPECT_EQ(DriboLayer::Ball(), 10);
  EXPECT_EQ(DriboLayer::Block(), 9);
  EXPECT_EQ(DriboLayer::Wall(), 8);
}

}  // namespace
}  // namespace dribo
