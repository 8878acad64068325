// The home screen's aiming hint: a row of arrows whose frames cycle on real time, so that it
// moves while the game clock stands still behind the home screen.
#include <set>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "game/balls/tip_arrow.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

using HomeHintTest = SceneFixture;

TEST_F(HomeHintTest, TheArrowsCycleTheirFramesOnRealTimeWhileTheClockStandsStill) {
  ASSERT_TRUE(HomeUp());
  ASSERT_EQ(TimeScale(), 0.0f);
  std::vector<TipArrow*> hints;
  nodes().home->GetComponentsInChildren(hints);
  ASSERT_EQ(hints.size(), 1u);
  const TipArrow& hint = *hints.front();
  ASSERT_GE(hint.ico.size(), 3u);
  ASSERT_GE(hint.img.size(), 3u);
  auto frames = [&] {
    std::vector<std::string> shown;
    for (const engine::Ref<engine::Image>& arrow : hint.img) {
      EXPECT_TRUE(arrow && arrow->GetNode().ActiveInHierarchy());
      if (arrow) shown.push_back(arrow->Sprite());
    }
    return shown;
  };

  // One step each half second: three steps show three different pictures of the row.
  std::set<std::vector<std::string>> seen;
  for (int step = 0; step < 3; ++step) {
    RunFor(0.5f);
    seen.insert(frames());
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(Data().time, 0.0f);

  // Play hides the hint with the home screen.
  Drag({0.0f, -0.5f}, {1.0f, -2.0f});
  EXPECT_FALSE(hint.GetNode().ActiveInHierarchy());
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo::testing
