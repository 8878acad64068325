// The game controller on a small playfield: start-up on the home screen, play started by the first
// drag, the home screen during a game, the clock around dialogs, play time per physics step, game
// over and revive timing, the interstitial countdown, the back key and the stage corners.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/flow/playfield_fixture.h"
#include "scene/scene_names.h"

namespace dribo {
namespace {

using ET = EventMgr::EventType;

// Compared as a whole string with the recorded requests, so a change to any argument, or even to
// the spacing, fails the tests that use it.
constexpr const char* kLevelStart = R"(AnalysisLog("Game", "LevelStart", "", -1, false))";
constexpr const char* kEliminate = R"(AdvertInterstitialShow("Eliminate"))";

// The tests tell two kinds of waiting apart. RunFor passes real seconds, which give no game time
// while the clock stands, and RunGameTime passes game seconds, on which the delays of the
// controller count. A delay is pinned by one wait ending just short of it and a second one ending
// just past it.
class GameClockTest : public testing::PlayfieldFixture {
 protected:
  /// Sets the speed factor as the launcher's speed-up does and lets the clock run at it.
  void RunAtSpeed(float fast) {
    // Set before the broadcast, because resuming brings the clock to the factor held at that
    // moment. A factor of 0 therefore leaves the clock standing.
    Play().fast = fast;
    EventMgr::Broadcast(ET::TimeResume);
  }

  // A dialog's Instance() can be null before it is first shown, as the game-over test checks, so
  // null counts as not showing.
  bool Showing(UIDialog* dialog) { return dialog != nullptr && dialog->Showing(); }
};

TEST_F(GameClockTest, StartsOnTheHomeScreenWithTheClockStopped) {
  StartUp();
  EXPECT_TRUE(HomeUp());
  EXPECT_FALSE(TableUp());
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_FALSE(game->isRevived);
  EXPECT_EQ(Play().balls, 1);
  RunFor(1.0f);
  EXPECT_EQ(Play().time, 0.0f) << "no play time before the first drag";
  EXPECT_EQ(CountRequests("AnalysisLog"), 0);
  EXPECT_EQ(CountRequests("AppSplashClose"), 1) << "the bridge's default reactions are installed";
}

TEST_F(GameClockTest, TheDelayedStartWaitsATenthOfASecondOfGameTime) {
  // StartUp is left out here, since it would already have run through the delay under test.
  engine.GetTime().SetTimeScale(0.0f);  // a clock stopped from the first frame
  RunFor(1.0f);
  EXPECT_FALSE(game->isPlaying) << "real time does not count";
  EXPECT_EQ(Play().round, 0);
  // Half speed separates the two clocks: 0.15 s of real time would be past a tenth of a second,
  // but it makes only 0.075 s of game time. The next 0.1 s adds 0.05 and reaches 0.125.
  engine.GetTime().SetTimeScale(0.5f);
  RunFor(0.15f);  // 0.075 s of game time
  EXPECT_FALSE(game->isPlaying);
  RunFor(0.1f);  // 0.125 s
  EXPECT_TRUE(game->isPlaying);
  EXPECT_TRUE(HomeUp());
  EXPECT_EQ(Play().round, 3);
}

TEST_F(GameClockTest, APressWithoutMovementKeepsTheHomeScreen) {
  StartUp();
  Pointer(engine::PointerPhase::kPress, FieldPoint());
  Pointer(engine::PointerPhase::kRelease, FieldPoint());
  RunFor(0.5f);
  EXPECT_TRUE(HomeUp());
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_EQ(CountRequests("AnalysisLog"), 0);
}

TEST_F(GameClockTest, TheFirstDragStartsPlayWithOneLevelStart) {
  StartUp();
  DragOnField();
  EXPECT_FALSE(HomeUp());
  EXPECT_TRUE(TableUp());
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(Requests("AnalysisLog"), std::vector<std::string>{kLevelStart});
  // DragOnField leaves the finger down, so this is one more movement of the same press, not a new
  // one.
  Pointer(engine::PointerPhase::kDrag, FieldPoint(-30.0f, -60.0f));
  EXPECT_EQ(CountRequests("AnalysisLog"), 1) << "one level start per game";
}

TEST_F(GameClockTest, HomeDuringAGameKeepsTheGame) {
  StartUp();
  DragOnField();
  RunFor(1.5f);
  table->AddScore(7);
  // Score, block count and play time are noted so that the later drag can be seen to resume this
  // game and not to begin another.
  const int blocksBefore = blocks->GetNode().ChildCount();
  const float timeBefore = Play().time;
  // Without this guard the equal times further down would also hold for a clock that had never
  // run.
  ASSERT_GT(timeBefore, 1.4f);

  Click(*table, "btnExit");
  EXPECT_TRUE(HomeUp());
  EXPECT_FALSE(TableUp());
  EXPECT_EQ(Scale(), 0.0f);
  RunFor(1.0f);
  EXPECT_EQ(Play().time, timeBefore) << "the clock stands while the home screen is up";

  DragOnField();
  EXPECT_TRUE(game->isPlaying);
  EXPECT_EQ(Play().score, 7);
  EXPECT_EQ(Play().time, timeBefore);
  EXPECT_EQ(blocks->GetNode().ChildCount(), blocksBefore);
  EXPECT_EQ(CountRequests("AnalysisLog"), 1) << "no second level start for the same game";
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(GameClockTest, TwoDialogsKeepTheClockStoppedUntilBothAreGone) {
  StartUp();
  DragOnField();
  RunAtSpeed(1.5f);
  Click(*table, "btnPause");
  ASSERT_TRUE(Showing(MenuDlg::Instance()));
  EXPECT_EQ(Scale(), 0.0f);
  SettingDlg::ShowDlg(*game);
  ASSERT_TRUE(Showing(SettingDlg::Instance()));

  SettingDlg::Instance()->Dismiss();
  EXPECT_EQ(Scale(), 0.0f) << "the menu is still showing";
  RunFor(0.5f);
  MenuDlg::Instance()->OnBtnContinue();
  EXPECT_EQ(Scale(), 1.5f) << "the speed factor, not 1";
}

// The home screen does not hold the clock by itself. It stands at 0 after start-up, but closing a
// dialog resumes it at the speed factor, whichever screen is up.
TEST_F(GameClockTest, SettingsClosedOnTheHomeScreenLeaveTheClockRunning) {
  StartUp();
  Click(*home, "btnSet");
  ASSERT_TRUE(Showing(SettingDlg::Instance()));
  EXPECT_EQ(Scale(), 0.0f);
  RunFor(0.5f);
  Click(*SettingDlg::Instance(), "btnClose");
  EXPECT_FALSE(Showing(SettingDlg::Instance()));
  EXPECT_EQ(Scale(), 1.0f);
  RunFor(1.0f);
  EXPECT_TRUE(HomeUp());
  EXPECT_GT(Play().time, 0.9f) << "play time counts while the home screen is still up";
}

TEST_F(GameClockTest, PlayTimeCountsRealSecondsAtAnySpeed) {
  struct Case {
    float fast;
    bool playing;
    float expected;  // play time after 2 s of real time
  };
  // At factor 1.5, 2 s of real time make 3 s of game time, or 150 steps of 0.02 s; they come to 2
  // s of play only if each counts as 0.02 / 1.5. At factor 0 no step runs. In the last case the
  // steps run but the game is not playing, so nothing may be counted.
  const Case cases[] = {{1.0f, true, 2.0f},
                        {1.5f, true, 2.0f},
                        {1.8f, true, 2.0f},
                        {0.0f, true, 0.0f},
                        {1.0f, false, 0.0f}};
  StartUp();
  DragOnField();
  for (const Case& c : cases) {
    game->isPlaying = c.playing;
    RunAtSpeed(c.fast);
    // Play time and countdown carry over from case to case, so each case compares differences.
    const float time0 = Play().time;
    const float eliminate0 = DriboActivity::lastEliminate;
    RunFor(2.0f);
    const float counted = Play().time - time0;
    // Physics steps are whole: one step stands for up to 0.02 s / 1.8 of real time.
    EXPECT_NEAR(counted, c.expected, 0.025f) << "fast " << c.fast << " playing " << c.playing;
    // The same steps come off the countdown (which, near 90, rounds each step more coarsely).
    EXPECT_NEAR(eliminate0 - DriboActivity::lastEliminate, counted, 2e-3f);
  }
}

TEST_F(GameClockTest, TheGameOverDialogFollowsHalfASecondOfGameTime) {
  StartUp();
  DragOnField();
  game->GameOver();
  EXPECT_FALSE(game->isPlaying);
  EXPECT_EQ(Playing(res->sGameOver), 1);
  EXPECT_EQ(Scale(), 0.0f);
  RunFor(1.0f);
  EXPECT_EQ(GameOverDlg::Instance(), nullptr) << "the delay waits on game time";

  // The launcher sets the clock back to 1 right after the round step that ended the game.
  RunAtSpeed(1.0f);
  // 0.45 s stays short of the half second, and the 0.1 s after it passes it.
  RunGameTime(0.45f);
  EXPECT_EQ(GameOverDlg::Instance(), nullptr);
  RunGameTime(0.1f);
  ASSERT_TRUE(Showing(GameOverDlg::Instance()));
  EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(GameClockTest, AfterARevivePlayResumesAndTheNextGameOverWaitsOneSecond) {
  StartUp();
  DragOnField();
  RunAtSpeed(1.4f);
  game->GameOver();
  RunAtSpeed(1.0f);
  RunGameTime(0.55f);
  GameOverDlg* dialog = GameOverDlg::Instance();
  ASSERT_TRUE(Showing(dialog));
  dialog->OnBtnRevive();
  // The reward arrives as a message to the bridge node. The test sends it itself, and the revive
  // is checked only after it.
  engine.GetScene().SendMessage(scene::kBridgeNode, "OnAdvertRewardOk", "");
  EXPECT_FALSE(dialog->Showing());
  EXPECT_TRUE(game->isPlaying);
  EXPECT_TRUE(game->isRevived);
  EXPECT_EQ(Scale(), 1.0f) << "the clock runs at the speed factor";

  game->GameOver();
  RunAtSpeed(1.0f);
  // A first game over would have shown its dialog by 0.9 s. The same dialog pointer is used before
  // and after the revive, so the dialog has to outlive its dismissal and be shown again.
  RunGameTime(0.9f);
  EXPECT_FALSE(dialog->Showing());
  RunGameTime(0.15f);
  EXPECT_TRUE(dialog->Showing());
}

TEST_F(GameClockTest, ANewGameLeavesAtLeastThirtySecondsBeforeTheNextInterstitial) {
  struct Case {
    float before;
    float after;
  };
  // The result is the larger of the old value and 30: 20 and -3 are raised, 45 is kept, and 30 is
  // the edge. No frame runs after PlayStart, so the values compare exactly.
  const Case cases[] = {{20.0f, 30.0f}, {45.0f, 45.0f}, {-3.0f, 30.0f}, {30.0f, 30.0f}};
  StartUp();
  for (const Case& c : cases) {
    DriboActivity::lastEliminate = c.before;
    game->PlayStart();
    EXPECT_EQ(DriboActivity::lastEliminate, c.after) << c.before;
  }
}

TEST_F(GameClockTest, TheInterstitialComesAtTheFirstRoundEndPastItsTime) {
  StartUp();
  DragOnField();
  DriboActivity::lastEliminate = 0.5f;
  DriboActivity::CheckAdvertEliminate();
  // Longer than the 0.2 s delay of a request, so one made by mistake would have shown up by now.
  RunGameTime(0.5f);
  EXPECT_EQ(CountRequests("AdvertInterstitialShow"), 0) << "not yet due";

  DriboActivity::lastEliminate = -0.1f;
  DriboActivity::CheckAdvertEliminate();
  // The countdown restarts at the check itself, not when the advert is requested 0.2 s later. That
  // is why a second round end soon after finds nothing due.
  EXPECT_EQ(DriboActivity::lastEliminate, 90.0f);
  RunGameTime(0.15f);
  EXPECT_EQ(CountRequests("AdvertInterstitialShow"), 0) << "0.2 s of game time after the round";
  RunGameTime(0.1f);
  EXPECT_EQ(Requests("AdvertInterstitialShow"), std::vector<std::string>{kEliminate});

  DriboActivity::CheckAdvertEliminate();
  RunGameTime(1.0f);
  EXPECT_EQ(CountRequests("AdvertInterstitialShow"), 1) << "the next round end requests none";
}

TEST_F(GameClockTest, ARealRoundEndPastItsTimeRequestsTheInterstitial) {
  StartUp();
  // Aim straight down the field and fire; the round ends when the ball is back in the cage.
  auto playRound = [this] {
    RunFor(0.3f);
    DragOnField();
    LiftFinger();
    ASSERT_TRUE(emitter->isShootOperate) << "the release fired";
    // Bounded at 3600 frames, so a ball that never comes back fails the assertion below instead of
    // hanging the run.
    for (int i = 0; i < 60 * 60 && emitter->isShootOperate; ++i) engine.Frame(testing::kShellFrame);
    ASSERT_FALSE(emitter->isShootOperate) << "the round never ended";
  };
  DriboActivity::lastEliminate = -0.1f;
  playRound();
  // Not exactly 90, because physics steps run after the round's end may already have come off the
  // countdown.
  EXPECT_NEAR(DriboActivity::lastEliminate, 90.0f, 0.05f);
  RunGameTime(0.15f);
  EXPECT_EQ(CountRequests("AdvertInterstitialShow"), 0);
  RunGameTime(0.1f);
  EXPECT_EQ(Requests("AdvertInterstitialShow"), std::vector<std::string>{kEliminate});

  playRound();
  RunGameTime(1.0f);
  EXPECT_EQ(CountRequests("AdvertInterstitialShow"), 1) << "the next round end requests none";
}

TEST_F(GameClockTest, BackKeyWithNoDialogAsksTheHostToExit) {
  StartUp();
  DragOnField();
  // A factor other than 1 shows that the back key neither stops the clock nor resets it.
  RunAtSpeed(1.2f);
  PressBack();
  EXPECT_EQ(calls.appGameExit, 1);
  EXPECT_EQ(MenuSounds(), 1);
  EXPECT_TRUE(game->isPlaying);
  EXPECT_TRUE(game->GetNode().ActiveSelf()) << "the activity is not finished";
  EXPECT_FALSE(HomeUp());
  EXPECT_EQ(Scale(), 1.2f);
}

TEST_F(GameClockTest, BackKeyWithADialogGoesToTheDialog) {
  StartUp();
  Click(*home, "btnFaq");
  ASSERT_TRUE(Showing(FaqDlg::Instance()));
  PressBack();
  EXPECT_FALSE(FaqDlg::Instance()->Showing());
  EXPECT_EQ(calls.appGameExit, 0);
  EXPECT_EQ(MenuSounds(), 1);
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(GameClockTest, TheStageCornersAreReadInTheFirstElevenFrames) {
  engine::Node& marker = *res->LeftTop;
  const engine::Vec3 start = marker.Position();
  std::vector<float> markerY;
  std::vector<float> readY;
  // Three frames more than the eleven that read the corner, to show that later moves of the marker
  // are ignored.
  for (int frame = 1; frame <= 14; ++frame) {
    // Upwards only, so that the stage grows and the waiting ball stays inside it.
    const float y = start.y + 0.01f * static_cast<float>(frame);
    // Moved before the frame runs, so a frame that reads the corner sees this frame's position and
    // not the last one's.
    marker.SetPosition({start.x, y, start.z});
    engine.Frame(testing::kShellFrame);
    markerY.push_back(y);
    readY.push_back(DriboDot::leftTop.y);
  }
  for (int i = 0; i < 11; ++i) EXPECT_EQ(readY[i], markerY[i]) << "frame " << i + 1;
  // Index 10 is the eleventh frame, whose reading, start.y + 0.11, stays in force from then on.
  for (int i = 11; i < 14; ++i) EXPECT_EQ(readY[i], markerY[10]) << "frame " << i + 1;
  EXPECT_EQ(game->tmpIndex, 11);
}

}  // namespace
}  // namespace dribo
