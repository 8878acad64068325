// Play stays frozen behind the pause menu and the home screen, also when the last ball of a volley
// finishes its lift (which runs on real time) behind them: the round ends, but the clock, the
// timer and the interstitial countdown wait for the player, and a game that ended there shows its
// game-over dialog only once play resumes.
#include <string>

#include "engine/render/trail_renderer.h"
#include "engine/ui/graphic.h"
#include "game/balls/dribo_dot.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/flow/dribo_table.h"
#include "scene/layout.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

class FrozenPlayTest : public SceneFixture {
 protected:
  /// Runs until no ball of the volley in flight is free any more and one is on its lift: the last
  /// lift of the round. False when it did not come within `limit` seconds of game time.
  bool RunUntilLastLift(float limit = 120.0f) {
    const int frames = static_cast<int>(limit / desktop::HeadlessGame::kFrameSeconds);
    for (int i = 0; i <= frames; ++i) {
      if (Emitter().isShootOperate && Count(DotStatus::FREE) == 0 && Count(DotStatus::RAISE) > 0) {
        return true;
      }
      game_.Frame();
    }
    return false;
  }

  int Count(DotStatus status) {
    int n = 0;
    for (int i = 0; i < nodes().balls->ChildCount(); ++i) {
      const auto* dot = nodes().balls->Child(i)->GetComponent<DriboDot>();
      n += dot != nullptr && dot->status == status ? 1 : 0;
    }
    return n;
  }

  /// Plays whole volleys until a block stands within a cell of the line, so that the next round
  /// end moves it past the line (unless the volley bursts it).
  bool PlayUntilABlockIsNextToTheLine(int rounds = 60) {
    const float cell = scene::layout::kCellPixels / scene::layout::kCanvasPerWorld;
    for (int round = 0; round < rounds; ++round) {
      if (HighestBlock() + cell > scene::layout::kGameOverLineY - 0.05f) return true;
      if (!PlayRound(round % 2 == 0 ? 2.5f : -2.5f)) return false;
    }
    return false;
  }

  engine::Node* PauseButton() { return nodes().table->FindChild(scene::kPauseButton); }
  engine::Node* ExitButton() { return nodes().table->FindChild(scene::kExitButton); }
  engine::Node* MenuButton(const char* name) {
    return MenuDlg::Instance()->GetNode().FindChild(name);
  }
  bool MenuShowing() { return MenuDlg::Instance() != nullptr && MenuDlg::Instance()->Showing(); }

  /// A volley whose last lift ends behind the pause menu. True when that round ended the game;
  /// false when the volley burst the block next to the line (the menu is then continued and the
  /// round played out).
  bool ARoundThatEndsTheGameLandsBehindThePauseMenu() {
    for (int tries = 0; tries < 20; ++tries) {
      if (!PlayUntilABlockIsNextToTheLine()) return false;
      Drag({0.5f, -0.5f}, {2.0f, -2.0f});
      if (!RunUntilLastLift()) return false;
      Tap(PauseButton());
      if (!MenuShowing()) return false;
      RunFor(1.5f);  // the lift ends behind the menu
      if (!Game().isPlaying) return true;
      Tap(MenuButton(scene::kContinueButton));
      AfterDismiss();
    }
    return false;
  }
};

TEST_F(FrozenPlayTest, APauseDuringTheLastLiftKeepsTheClockStoppedUntilContinue) {
  Drag({0.0f, -0.5f}, {1.5f, -2.0f});
  ASSERT_TRUE(RunUntilLastLift());
  Tap(PauseButton());
  ASSERT_TRUE(MenuShowing());
  const float time = Data().time;
  const float eliminate = DriboActivity::lastEliminate;
  const std::string timer = Game().table->lblTimer->GetText();

  RunFor(1.5f);
  EXPECT_TRUE(Emitter().isAllBallInCage);  // the round ended behind the menu
  EXPECT_FALSE(Emitter().isShootOperate);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(Data().time, time);
  EXPECT_EQ(DriboActivity::lastEliminate, eliminate);
  EXPECT_EQ(Game().table->lblTimer->GetText(), timer);

  Tap(MenuButton(scene::kContinueButton));
  EXPECT_FALSE(MenuShowing());
  EXPECT_EQ(TimeScale(), 1.0f);
  RunFor(0.5f);
  EXPECT_GT(Data().time, time);
  EXPECT_TRUE(PlayRound(-1.0f));
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(FrozenPlayTest, LeavingForTheHomeScreenDuringTheLastLiftKeepsTheClockStopped) {
  Drag({0.0f, -0.5f}, {-1.5f, -2.0f});
  ASSERT_TRUE(RunUntilLastLift());
  Tap(ExitButton());
  ASSERT_TRUE(HomeUp());
  const float time = Data().time;

  RunFor(2.0f);
  EXPECT_FALSE(Emitter().isShootOperate);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(Data().time, time);
  EXPECT_TRUE(HomeUp());

  EXPECT_TRUE(PlayRound(1.0f));  // the next drag carries on with the same game
  EXPECT_FALSE(HomeUp());
  EXPECT_GT(Data().time, time);
  EXPECT_EQ(Requests(LevelStart()), 1);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(FrozenPlayTest, TrailsGoOffWithTheClockAndOnAgainWithIt) {
  Drag({0.0f, -0.5f}, {1.5f, -2.0f});
  RunFor(0.1f);  // the ball is in flight
  const DriboDot& ball = *nodes().balls->Child(0)->GetComponent<DriboDot>();
  const engine::Node& trail = ball.trail->GetNode();
  ASSERT_TRUE(trail.ActiveSelf());

  Tap(PauseButton());
  EXPECT_FALSE(trail.ActiveSelf());
  Tap(MenuButton(scene::kContinueButton));
  EXPECT_TRUE(trail.ActiveSelf());
  AfterDismiss();
  ASSERT_EQ(ball.status, DotStatus::FREE);

  Tap(ExitButton());
  EXPECT_FALSE(trail.ActiveSelf());
  Drag({0.0f, -0.5f}, {0.5f, -1.0f});  // back to play; balls in flight take no aim
  EXPECT_TRUE(trail.ActiveSelf());
  EXPECT_TRUE(FinishRound());
}

TEST_F(FrozenPlayTest, AGameThatEndsBehindThePauseMenuShowsItsDialogOnlyAfterContinue) {
  ASSERT_TRUE(ARoundThatEndsTheGameLandsBehindThePauseMenu());
  RunFor(2.0f);
  EXPECT_TRUE(MenuShowing());
  EXPECT_FALSE(GameOverShowing());
  EXPECT_EQ(TimeScale(), 0.0f);

  Tap(MenuButton(scene::kContinueButton));
  const double resumed = engine().GetTime().GameTime();
  bool both = false;
  for (int i = 0; i < 90 && !GameOverShowing(); ++i) {
    game_.Frame();
    both = both || (MenuShowing() && GameOverShowing());
  }
  ASSERT_TRUE(GameOverShowing());
  EXPECT_FALSE(both);
  EXPECT_NEAR(engine().GetTime().GameTime() - resumed, 0.5, 0.05);  // the game-over delay

  Settle();
  Tap(GameOverDlg::Instance()->btnCancel);
  Settle();
  Tap(GameOverDlg::Instance()->btnReplay);
  AfterDismiss();
  EXPECT_TRUE(HomeUp());
  EXPECT_FALSE(MenuShowing());
  EXPECT_FALSE(GameOverShowing());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(PlayRound(1.0f));  // the home screen takes the next game's first drag
  EXPECT_EQ(Requests(LevelStart()), 2);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(FrozenPlayTest, RetryAfterAGameEndedBehindThePauseMenuLeavesNoGameOverForTheNewGame) {
  ASSERT_TRUE(ARoundThatEndsTheGameLandsBehindThePauseMenu());
  Settle();
  Tap(MenuButton(scene::kRetryButton));
  AfterDismiss();
  EXPECT_TRUE(HomeUp());
  EXPECT_TRUE(Game().isPlaying);

  ASSERT_TRUE(PlayRound(1.0f));
  RunFor(1.5f);
  EXPECT_FALSE(GameOverShowing());
  EXPECT_TRUE(Game().isPlaying);
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo::testing
