// The count of balls owned above the cage, on the real scene: it follows the play data as pickups
// add balls and starts again at one ball in a new game.
#include "engine/render/text_label.h"
#include "scene/scene_names.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

using BallCountTest = SceneFixture;

TEST_F(BallCountTest, FollowsTheBallsOwned) {
  const auto* label =
      nodes().launcher->FindChild(scene::kBallCountNode)->GetComponent<engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  Frames(2);
  EXPECT_EQ(label->GetText(), "1 ball");
  for (int round = 0; round < 20 && Data().balls < 3; ++round) {
    ASSERT_TRUE(PlayRound(round % 2 == 0 ? 2.0f : -2.0f));
    ASSERT_TRUE(Game().isPlaying);
  }
  ASSERT_GE(Data().balls, 3);
  Frames(1);
  EXPECT_EQ(label->GetText(), std::to_string(Data().balls) + " balls");
}

}  // namespace
}  // namespace dribo::testing
