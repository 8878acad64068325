// The game's states and transitions on the real scene: the home screen before play, the first
// drag, leaving to the home screen and coming back, the pause menu's retry.
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/balls/shoot_line.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/field/items.h"
#include "game/flow/dribo_table.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

using GameFlowTest = SceneFixture;

/// Where every block of the field is and how many hit points it has.
struct BlockState {
  engine::Vec3 position;
  int hp;
  bool operator==(const BlockState&) const = default;
};

std::vector<BlockState> Blocks(const engine::Node& field) {
  std::vector<BlockState> out;
  for (int i = 0; i < field.ChildCount(); ++i) {
    const engine::Node* child = field.Child(i);
    if (const auto* block = child->GetComponent<ItemBlock>()) {
      out.push_back({child->Position(), block->HP()});
    }
  }
  return out;
}

TEST_F(GameFlowTest, StartsOnTheHomeScreenWithTheClockStopped) {
  EXPECT_TRUE(HomeUp());
  EXPECT_FALSE(TableUp());
  EXPECT_TRUE(Game().isPlaying);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(Data().round, 3);  // nine rows: three first rows
  EXPECT_FALSE(Blocks(*nodes().field).empty());
  EXPECT_EQ(nodes().balls->ChildCount(), 1);

  RunFor(2.0f);
  EXPECT_EQ(Data().time, 0.0f);
  EXPECT_EQ(Requests(LevelStart()), 0);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(GameFlowTest, ATouchWithoutMovementOnTheHomeScreenDoesNothing) {
  TapWorld({1.0f, -1.0f});
  EXPECT_TRUE(HomeUp());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_FALSE(Emitter().isShootOperate);
  EXPECT_FALSE(Emitter().line->GetNode().ActiveSelf());
  EXPECT_EQ(Requests(LevelStart()), 0);
}

TEST_F(GameFlowTest, TheFirstDragStartsPlayFiresAndSendsOneLevelStart) {
  Drag({0.0f, -0.5f}, {2.0f, -2.0f});
  EXPECT_FALSE(HomeUp());
  EXPECT_TRUE(TableUp());
  EXPECT_EQ(TimeScale(), Data().fast);
  EXPECT_GT(TimeScale(), 0.0f);
  EXPECT_TRUE(Emitter().isShootOperate);  // the release of that same drag fired
  EXPECT_EQ(Requests(LevelStart()), 1);

  // The ball leaves along the aim: to the right and down.
  RunFor(0.3f);
  const engine::Vec3 ball = nodes().balls->Child(0)->Position();
  EXPECT_GT(ball.x, 0.0f);
  EXPECT_LT(ball.y, 4.6f);

  ASSERT_TRUE(FinishRound());
  ASSERT_TRUE(PlayRound(-1.0f));
  EXPECT_EQ(Requests(LevelStart()), 1);
  EXPECT_EQ(Data().round, 5);  // two volleys: two more rows
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(GameFlowTest, ExitToTheHomeScreenAndBackKeepsTheGame) {
  ASSERT_TRUE(PlayRound(1.5f));
  Tap(nodes().table->FindChild(scene::kExitButton));
  const auto blocks = Blocks(*nodes().field);
  const int score = Data().score;
  const float time = Data().time;
  const int round = Data().round;
  EXPECT_GT(time, 0.0f);
  EXPECT_TRUE(HomeUp());
  EXPECT_FALSE(TableUp());
  EXPECT_EQ(TimeScale(), 0.0f);
  RunFor(2.0f);
  EXPECT_EQ(Data().time, time);
  EXPECT_EQ(Blocks(*nodes().field), blocks);

  // The next drag carries on with the same game (the ball it fires has not reached a block yet).
  Drag({0.0f, -0.5f}, {-1.0f, -2.0f});
  EXPECT_FALSE(HomeUp());
  EXPECT_TRUE(Game().isPlaying);
  EXPECT_EQ(Data().score, score);
  EXPECT_EQ(Data().round, round);
  EXPECT_EQ(Blocks(*nodes().field), blocks);
  EXPECT_EQ(Requests(LevelStart()), 1);
}

TEST_F(GameFlowTest, ThePauseMenusRetryStartsANewGame) {
  ASSERT_TRUE(PlayRound(2.0f));
  Drag({0.0f, -0.5f}, {-2.0f, -2.0f});
  RunFor(0.5f);  // balls in flight
  Tap(nodes().table->FindChild(scene::kPauseButton));
  ASSERT_NE(MenuDlg::Instance(), nullptr);
  EXPECT_TRUE(MenuDlg::Instance()->Showing());
  EXPECT_EQ(TimeScale(), 0.0f);

  Settle();
  Tap(MenuDlg::Instance()->GetNode().FindChild(scene::kRetryButton));
  AfterDismiss();
  EXPECT_FALSE(MenuDlg::Instance()->Showing());
  EXPECT_EQ(Requests(LevelEnd()), 1);
  EXPECT_TRUE(HomeUp());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(Data().score, 0);
  EXPECT_EQ(Data().time, 0.0f);
  EXPECT_EQ(Data().round, 3);
  EXPECT_EQ(Data().balls, 1);
  EXPECT_EQ(nodes().balls->ChildCount(), 1);
  const auto* score = Game().table->lblScore.Get();
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->GetText(), "0");

  // The new game plays: its first drag sends its own level start.
  ASSERT_TRUE(PlayRound(1.0f));
  EXPECT_EQ(Requests(LevelStart()), 2);
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo::testing
