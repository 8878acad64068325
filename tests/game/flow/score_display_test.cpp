// The score and timer display and the home screen on a small playfield: the score label after a
// start, the timer written once per whole second, pause and exit only during a game, the best
// score on the leaderboard button.
#include <gtest/gtest.h>

#include <string>

#include "audio/storage_dribo.h"
#include "engine/platform/preferences.h"
#include "game/flow/playfield_fixture.h"

namespace dribo {
namespace {

class ScoreDisplayTest : public testing::PlayfieldFixture {
 protected:
  const std::string& ScoreText() { return table->lblScore->GetText(); }
  const std::string& TimerText() { return table->lblTimer->GetText(); }
  const std::string& RankText() { return home->btnRank->label->GetText(); }

  /// Play time set by hand, with the controller's own counting held off.
  void ShowTime(float seconds) {
    game->isPlaying = false;
    Play().time = seconds;
    engine.Frame(testing::kShellFrame);
  }
};

TEST_F(ScoreDisplayTest, AStartShowsScoreZeroAndRewritesTheTimerOnceTheDisplayIsUp) {
  StartUp();
  DragOnField();
  table->AddScore(12);
  EXPECT_EQ(ScoreText(), "12");
  RunFor(1.2f);
  EXPECT_EQ(TimerText(), "00:01");

  game->PlayStart();
  EXPECT_EQ(ScoreText(), "0");
  EXPECT_EQ(Play().score, 0);
  EXPECT_FALSE(TableUp());
  table->lblTimer->SetText("stale");
  RunFor(0.5f);
  EXPECT_EQ(TimerText(), "stale") << "the timer is not refreshed while the home screen is up";
  DragOnField();
  engine.Frame(testing::kShellFrame);
  EXPECT_EQ(TimerText(), "00:00") << "written on the first frame the display is up";
}

TEST_F(ScoreDisplayTest, ScoresAddUpAndShowTheirSign) {
  StartUp();
  table->AddScore(5);
  table->AddScore(2);
  EXPECT_EQ(ScoreText(), "7");
  table->AddScore(-10);
  EXPECT_EQ(ScoreText(), "-3");
  EXPECT_EQ(Play().score, -3);
}

TEST_F(ScoreDisplayTest, TheTimerTurnsOnWholeSeconds) {
  StartUp();
  DragOnField();
  struct Case {
    float time;
    const char* shown;
  };
  const Case cases[] = {
      {59.99f, "00:59"}, {60.0f, "01:00"}, {60.5f, "01:00"}, {609.9f, "10:09"}, {3725.0f, "62:05"}};
  for (const Case& c : cases) {
    ShowTime(c.time);
    EXPECT_EQ(TimerText(), c.shown) << c.time;
  }

  // Within the same whole second the label is left alone.
  ShowTime(61.2f);
  table->lblTimer->SetText("kept");
  ShowTime(61.9f);
  EXPECT_EQ(TimerText(), "kept");
  ShowTime(62.0f);
  EXPECT_EQ(TimerText(), "01:02");
}

TEST_F(ScoreDisplayTest, PauseAndExitDoNothingOnceTheGameIsOver) {
  StartUp();
  DragOnField();
  game->GameOver();
  table->OnBtnPause();
  EXPECT_EQ(MenuDlg::Instance(), nullptr);
  table->OnBtnExit();
  EXPECT_FALSE(HomeUp());
  EXPECT_TRUE(TableUp());
}

TEST_F(ScoreDisplayTest, TheLeaderboardButtonShowsTheBestAtEveryReturnHome) {
  // Stored by an earlier run: in the store before the scene wakes up.
  engine.Get<engine::Preferences>().SetInt(StorageDribo::kScoreBest, 40);
  StartUp();
  EXPECT_EQ(RankText(), "40");
  DragOnField();
  StorageDribo::SetScoreBest(150);
  EXPECT_EQ(RankText(), "40");
  table->OnBtnExit();
  EXPECT_EQ(RankText(), "150");
  Click(*home, "btnRank");
  EXPECT_EQ(Requests("SocialRankOpen"), std::vector<std::string>{R"(SocialRankOpen(""))"});
}

}  // namespace
}  // namespace dribo
