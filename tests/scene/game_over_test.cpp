// Game over on the real scene: the dialog's revive offer and final face, the revive through the
// host's rewarded answer, the second game over of the same game, replay and the back key.
#include "scene/layout.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

using GameOverTest = SceneFixture;

TEST_F(GameOverTest, ReviveOnceThenTheFinalFaceThenReplay) {
  ASSERT_TRUE(PlayUntilGameOverDialog());
  GameOverDlg& dialog = *GameOverDlg::Instance();
  EXPECT_FALSE(Game().isPlaying);
  EXPECT_FALSE(Game().isRevived);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_NEAR(dialogShown - roundEnd, 0.5, 0.03);  // 0.5 s of game time after the last round
  EXPECT_TRUE(Active(dialog.btnRevive));
  EXPECT_TRUE(Active(dialog.btnCancel));
  EXPECT_FALSE(Active(dialog.btnReplay));

  Settle();
  Tap(dialog.btnRevive);
  EXPECT_EQ(Requests(RequestText("AdvertRewardShow", std::string("Revive"), std::string("Revive"))),
            1);
  EXPECT_TRUE(dialog.Showing());  // waiting for the advertisement
  HostAnswers("OnAdvertRewardOk");
  game_.Frame();
  EXPECT_FALSE(dialog.Showing());
  EXPECT_TRUE(Game().isPlaying);
  EXPECT_TRUE(Game().isRevived);
  EXPECT_EQ(TimeScale(), Data().fast);
  // The band three cells under the line is cleared, the block past the line with it.
  const float cell = scene::layout::kCellPixels / scene::layout::kCanvasPerWorld;
  EXPECT_LT(HighestBlock(), scene::layout::kGameOverLineY - 3.0f * cell - 0.05f);

  AfterDismiss();
  const int score = Data().score;
  ASSERT_TRUE(PlayUntilGameOverDialog());
  EXPECT_GE(Data().score, score);
  EXPECT_NEAR(dialogShown - roundEnd, 1.0, 0.03);  // after a revive, 1.0 s
  EXPECT_FALSE(Active(dialog.btnRevive));
  EXPECT_FALSE(Active(dialog.btnCancel));
  EXPECT_TRUE(Active(dialog.btnReplay));
  RunFor(0.2f);
  EXPECT_EQ(RequestsStarting("SocialRankUpload("), 1);
  EXPECT_EQ(Requests(LevelEnd()), 1);
  EXPECT_EQ(Requests(RequestText("AdvertInterstitialShow", std::string("GameOver"))), 1);

  Settle();
  Tap(dialog.btnReplay);
  EXPECT_FALSE(dialog.Showing());
  EXPECT_TRUE(HomeUp());
  EXPECT_TRUE(Game().isPlaying);
  EXPECT_FALSE(Game().isRevived);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(Data().score, 0);
  EXPECT_EQ(Data().round, 3);
  EXPECT_EQ(Data().balls, 1);
  RunFor(0.1f);
  EXPECT_EQ(nodes().balls->ChildCount(), 1);
  EXPECT_LT(HighestBlock(), 0.0f);  // the first rows only

  AfterDismiss();
  EXPECT_TRUE(PlayRound(1.0f));
  EXPECT_EQ(Requests(LevelStart()), 2);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(GameOverTest, BackDuringTheOfferEndsTheGameAndStartsANewOne) {
  ASSERT_TRUE(PlayUntilGameOverDialog());
  Settle();
  Back();
  EXPECT_FALSE(GameOverDlg::Instance()->Showing());
  EXPECT_TRUE(HomeUp());
  EXPECT_FALSE(Game().isRevived);  // a new game
  RunFor(0.2f);
  EXPECT_EQ(RequestsStarting("SocialRankUpload("), 1);
  EXPECT_EQ(Requests(LevelEnd()), 1);
  EXPECT_EQ(Requests(RequestText("AdvertInterstitialShow", std::string("GameOver"))), 1);
  EXPECT_EQ(calls.appGameExit, 0);
}

TEST_F(GameOverTest, BackOnTheFinalFaceStartsANewGameWithoutClosingTheOldOneTwice) {
  ASSERT_TRUE(PlayUntilGameOverDialog());
  GameOverDlg& dialog = *GameOverDlg::Instance();
  Settle();
  Tap(dialog.btnCancel);  // no revive: the final face
  EXPECT_TRUE(Active(dialog.btnReplay));
  EXPECT_TRUE(Game().isRevived);
  Back();
  EXPECT_FALSE(dialog.Showing());
  EXPECT_TRUE(HomeUp());
  RunFor(0.2f);
  EXPECT_EQ(RequestsStarting("SocialRankUpload("), 1);
  EXPECT_EQ(Requests(LevelEnd()), 1);
  EXPECT_EQ(calls.appGameExit, 0);
}

}  // namespace
}  // namespace dribo::testing
