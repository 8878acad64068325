// The game-over dialog on a small playfield: the count-up and best label, the revive offer with its
// six-second countdown on real time, the rewarded, declined and unfilled advertisement, the back
// key on both faces, the final steps once per game, share text and the badge check on resume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/storage_dribo.h"
#include "bridge/korva_bridge.h"
#include "bridge/korva_request_text.h"
#include "game/flow/playfield_fixture.h"
#include "scene/scene_names.h"
#include "ui/toast_util.h"

namespace dribo {
namespace {

// Each test plays a game to its end through ReachGameOver, then acts on the dialog by a button,
// the back key, a message from the host or plain waiting. The outcome is read from three places:
// which face the dialog shows, what is stored as the best, and the text of the requests sent to
// the bridge. Those requests pile up over a test, so a count covers everything since its start
// unless the list is cleared. The clock is stopped while the dialog is up, so waits there use
// RunFor, while the delay before it opens needs RunGameTime.
constexpr const char* kBadgeCheck = R"(AdvertRewardBadgeCheck("Revive", ["Revive"]))";
constexpr const char* kLevelEndLog = R"(AnalysisLog("Game", "LevelEnd", "", -1, false))";
constexpr const char* kGameOverInterstitial = R"(AdvertInterstitialShow("GameOver"))";

class GameOverDlgTest : public testing::PlayfieldFixture {
 protected:
  /// A game played to its end with `score` points: the dialog is up once this returns.
  void ReachGameOver(std::int32_t score) {
    // Skipped when a game is already on, so a test may call StartUp first to store a best, or come
    // here again for a second game in the same run.
    if (!game->isPlaying) StartUp();
    RunFor(0.3f);  // any dialog's dim background has faded out
    DragOnField();
    ASSERT_FALSE(HomeUp()) << "the drag started play";
    Play().score = score;
    game->GameOver();
    // The launcher sets the clock back to 1 right after the round step that ended the game.
    Play().fast = 1.0f;
    EventMgr::Broadcast(EventMgr::EventType::TimeResume);
    // Waits out the delay between the end of the game and the dialog. It passes on game time, so
    // the clock has to be running by now.
    RunGameTime(0.55f);
    dialog = GameOverDlg::Instance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->Showing());
  }

  // Delivers the host's answer by node and method name with an empty argument. The tests check its
  // effect straight after the call, with no frame in between.
  void HostAnswers(const char* method) {
    engine.GetScene().SendMessage(scene::kBridgeNode, method, "");
  }

  // Checks all three buttons, so a half-switched dialog counts as neither this face nor the final
  // one.
  bool OfferFace() {
    return dialog->btnRevive->GetNode().ActiveSelf() && dialog->btnCancel->GetNode().ActiveSelf() &&
           !dialog->btnReplay->GetNode().ActiveSelf();
  }
  bool FinalFace() {
    return !dialog->btnRevive->GetNode().ActiveSelf() &&
           !dialog->btnCancel->GetNode().ActiveSelf() && dialog->btnReplay->GetNode().ActiveSelf();
  }
  /// A new game on the home screen, as replay, close and the back key leave it.
  void ExpectNewGame() {
    // A cleared isRevived is what lets the new game make its own offer, and the scale of 0 is the
    // stopped clock of the home screen.
    EXPECT_FALSE(dialog->Showing());
    EXPECT_TRUE(game->isPlaying);
    EXPECT_FALSE(game->isRevived);
    EXPECT_EQ(Play().score, 0);
    EXPECT_TRUE(HomeUp());
    EXPECT_EQ(Scale(), 0.0f);
  }

  // Null until ReachGameOver has run; the face checks and ExpectNewGame dereference it without a
  // test.
  GameOverDlg* dialog = nullptr;
};

TEST_F(GameOverDlgTest, CountsUpShowsTheBestAndGivesUpAfterSixSeconds) {
  StartUp();
  StorageDribo::SetScoreBest(120);
  ReachGameOver(37);
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_EQ(dialog->lblMax->GetText(), "120");
  EXPECT_TRUE(OfferFace());
  EXPECT_EQ(Requests("AdvertRewardBadgeCheck"), std::vector<std::string>{kBadgeCheck});

  RunFor(0.25f);
  // Strictly between the ends, so a label that jumps straight to 37 or never starts fails here.
  const int halfway = std::stoi(dialog->lblScore->GetText());
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 37);
  RunFor(0.3f);
  EXPECT_EQ(dialog->lblScore->GetText(), "37");

  RunFor(5.3f);  // 5.85 s since the dialog came up
  EXPECT_TRUE(OfferFace()) << "the offer stands 6 s";
  EXPECT_EQ(CountRequests("SocialRankUpload"), 0);
  // Brings the total to 6.05 s, just past the limit.
  RunFor(0.2f);
  EXPECT_TRUE(FinalFace());
  // Set although nobody was revived: giving up uses the offer just as a revive does.
  EXPECT_TRUE(game->isRevived);
  EXPECT_EQ(StorageDribo::GetScoreBest(), 120) << "37 does not beat 120";
  EXPECT_EQ(Requests("SocialRankUpload"), std::vector<std::string>{R"(SocialRankUpload("", 37))"})
      << "the game's own result, not the best again";
  // The filter includes the event name, so other analysis lines do not count, and comparing the
  // whole list also proves it was sent once.
  EXPECT_EQ(Requests("AnalysisLog(\"Game\", \"LevelEnd\""), std::vector<std::string>{kLevelEndLog});
  EXPECT_EQ(dialog->lblMax->GetText(), "120");

  // The final face has no countdown left and the interstitial follows on real time.
  RunFor(0.2f);
  EXPECT_EQ(Requests("AdvertInterstitialShow"), std::vector<std::string>{kGameOverInterstitial});
  RunFor(3.0f);
  EXPECT_TRUE(FinalFace());
  EXPECT_EQ(CountRequests("AnalysisLog(\"Game\", \"LevelEnd\""), 1);
}

TEST_F(GameOverDlgTest, ANewBestIsStoredWhenTheGameIsGivenUp) {
  StartUp();
  StorageDribo::SetScoreBest(20);
  ReachGameOver(55);
  EXPECT_EQ(dialog->lblMax->GetText(), "20") << "the best as stored when the dialog opened";
  dialog->OnBtnSkip();
  EXPECT_TRUE(FinalFace());
  EXPECT_EQ(StorageDribo::GetScoreBest(), 55);
  EXPECT_EQ(Requests("SocialRankUpload"), std::vector<std::string>{R"(SocialRankUpload("", 55))"});
  // Storing 55 does not refresh the label, which keeps the value read at opening.
  EXPECT_EQ(dialog->lblMax->GetText(), "20");
}

TEST_F(GameOverDlgTest, ARewardedReviveResumesPlayAndTheNextGameOverIsFinal) {
  ReachGameOver(30);
  RunFor(2.0f);
  dialog->btnRevive->Click();
  EXPECT_EQ(Requests("AdvertRewardShow"),
            std::vector<std::string>{R"(AdvertRewardShow("Revive", "Revive"))"});
  // With the 2 s before the press this makes 7 s, so a countdown still running would have ended
  // the game.
  RunFor(5.0f);
  EXPECT_TRUE(OfferFace()) << "the countdown stopped when revive was pressed";
  HostAnswers("OnAdvertRewardOk");
  EXPECT_FALSE(dialog->Showing());
  EXPECT_TRUE(game->isPlaying);
  EXPECT_TRUE(game->isRevived);
  EXPECT_EQ(Scale(), 1.0f);
  // Again longer than the six seconds, now with play resumed, so a leftover countdown would show
  // up as a LevelEnd line.
  RunFor(7.0f);
  EXPECT_EQ(CountRequests("AnalysisLog(\"Game\", \"LevelEnd\""), 0) << "the game goes on";
  EXPECT_EQ(Play().score, 30);

  // Called directly because play is already under way; ReachGameOver would drag on the field again
  // and overwrite the score kept from before the revive.
  game->GameOver();
  EventMgr::Broadcast(EventMgr::EventType::TimeResume);
  RunGameTime(1.05f);
  ASSERT_TRUE(dialog->Showing());
  EXPECT_TRUE(FinalFace()) << "no second revive in one game";
  // Still the one from the first offer: opening on the final face sends no badge check.
  EXPECT_EQ(CountRequests("AdvertRewardBadgeCheck"), 1);
  EXPECT_EQ(CountRequests("AnalysisLog(\"Game\", \"LevelEnd\""), 1);
  RunFor(0.2f);
  EXPECT_EQ(CountRequests("AdvertInterstitialShow(\"GameOver\")"), 1);

  dialog->btnReplay->Click();
  ExpectNewGame();
  // Replay only starts the next game; the end was already logged when the final face opened.
  EXPECT_EQ(CountRequests("AnalysisLog(\"Game\", \"LevelEnd\""), 1);
}

TEST_F(GameOverDlgTest, AnAdvertisementClosedWithoutRewardEndsTheGameAtOnce) {
  ReachGameOver(12);
  dialog->OnBtnRevive();
  HostAnswers("OnAdvertRewardClose");
  EXPECT_TRUE(dialog->Showing());
  EXPECT_TRUE(FinalFace());
  // Together with isPlaying being false this tells the lost offer from a rewarded one, where both
  // flags are true.
  EXPECT_TRUE(game->isRevived);
  EXPECT_FALSE(game->isPlaying);
  EXPECT_EQ(CountRequests("AnalysisLog(\"Game\", \"LevelEnd\""), 1);
}

TEST_F(GameOverDlgTest, NoAdvertisementKeepsTheOfferWithoutACountdown) {
  ReachGameOver(12);
  dialog->OnBtnRevive();
  HostAnswers("OnAdvertRewardNoFill");
  ASSERT_NE(ToastUtil::current().Get(), nullptr);
  EXPECT_EQ(ToastUtil::current()->label->GetText(), KorvaBridge::kNoFillToast);
  // Pressing revive stopped the countdown and the missing advertisement does not restart it, so 8
  // s change nothing and the game stays unlogged until a button is pressed.
  RunFor(8.0f);
  EXPECT_TRUE(dialog->Showing());
  EXPECT_TRUE(OfferFace()) << "no final face comes on its own";
  EXPECT_EQ(CountRequests("AnalysisLog(\"Game\", \"LevelEnd\""), 0);

  // Cancel still ends the game.
  dialog->btnCancel->Click();
  EXPECT_TRUE(FinalFace());
}

TEST_F(GameOverDlgTest, BackKeyDuringTheOfferEndsTheGameAndStartsANewOne) {
  ReachGameOver(44);
  PressBack();
  EXPECT_EQ(MenuSounds(), 1);
  ExpectNewGame();
  // One key press does both jobs: the final steps run first for the finished game, then the new
  // one begins.
  EXPECT_EQ(Requests("AnalysisLog(\"Game\", \"LevelEnd\""), std::vector<std::string>{kLevelEndLog});
  EXPECT_EQ(StorageDribo::GetScoreBest(), 44);
  EXPECT_EQ(CountRequests("SocialRankUpload"), 1);
  EXPECT_EQ(calls.appGameExit, 0) << "the dialog took the key";
  // The home screen has stopped the clock by now, so the interstitial can only arrive on real
  // time.
  RunFor(0.15f);
  EXPECT_EQ(Requests("AdvertInterstitialShow"), std::vector<std::string>{kGameOverInterstitial});
  RunFor(7.0f);
  EXPECT_EQ(CountRequests("AnalysisLog(\"Game\", \"LevelEnd\""), 1) << "no countdown left behind";
}

TEST_F(GameOverDlgTest, BackKeyOnTheFinalFaceStartsANewGameWithoutRepeatingTheEnd) {
  ReachGameOver(44);
  dialog->OnBtnSkip();
  ASSERT_TRUE(FinalFace());
  PressBack();
  EXPECT_EQ(MenuSounds(), 1);
  ExpectNewGame();
  // The skip already ran the final steps, so the key must add neither a second log line nor a
  // second upload.
  EXPECT_EQ(CountRequests("AnalysisLog(\"Game\", \"LevelEnd\""), 1);
  EXPECT_EQ(CountRequests("SocialRankUpload"), 1);
}

TEST_F(GameOverDlgTest, TheNextGameOpensTheOfferAgain) {
  ReachGameOver(10);
  Click(*dialog, "btnClose");  // during the offer: this game ends and a new one starts
  ExpectNewGame();
  EXPECT_EQ(CountRequests("AnalysisLog(\"Game\", \"LevelEnd\""), 1);
  // The replacement game is already playing on the home screen, so this goes straight to the drag
  // that starts it.
  ReachGameOver(15);
  EXPECT_TRUE(OfferFace());
  EXPECT_EQ(dialog, GameOverDlg::Instance()) << "one instance for every game";
  EXPECT_EQ(dialogs->ChildCount(), 1);
  // The reused dialog counts its six seconds afresh from this opening.
  RunFor(6.2f);
  EXPECT_TRUE(FinalFace());
}

TEST_F(GameOverDlgTest, ShareRateAndLeaderboardLeaveTheDialogAsItIs) {
  StartUp();
  StorageDribo::SetScoreBest(120);
  ReachGameOver(37);
  dialog->OnBtnSkip();
  // Drops what opening and skipping sent, so the comparison below covers just the three buttons,
  // in the order pressed.
  calls.requests.clear();
  for (const char* button : {"btnShare", "btnStar", "btnRank"}) {
    Click(*dialog, button);
  }
  // The shared text quotes the stored best of 120, not the 37 just played.
  const std::vector<std::string> expected = {
      RequestText("AppShare", std::string("Join your Friends in Dribo!"),
                  std::string("My best score is 120! Can you beat me?\n"
                              "https://play.google.com/store/apps/details?id=com.korva.dribo")),
      RequestText("AppStar"), RequestText("SocialRankOpen", std::string())};
  EXPECT_EQ(calls.requests, expected);
  EXPECT_TRUE(dialog->Showing());
  EXPECT_TRUE(FinalFace());
}

TEST_F(GameOverDlgTest, ResumingTheAppRepeatsTheBadgeCheckOnlyDuringTheOffer) {
  ReachGameOver(5);
  ASSERT_EQ(CountRequests("AdvertRewardBadgeCheck"), 1);
  engine.SetPaused(true);
  engine.SetPaused(false);
  // One more for the whole pause and resume pair, so going to the background does not ask as well.
  EXPECT_EQ(CountRequests("AdvertRewardBadgeCheck"), 2);

  dialog->OnBtnSkip();
  engine.SetPaused(true);
  engine.SetPaused(false);
  EXPECT_EQ(CountRequests("AdvertRewardBadgeCheck"), 2) << "not on the final face";

  dialog->OnBtnReplay();
  engine.SetPaused(false);
  EXPECT_EQ(CountRequests("AdvertRewardBadgeCheck"), 2) << "not once the dialog is gone";
}

TEST_F(GameOverDlgTest, ResumingBeforeAnyGameOverAsksNothing) {
  StartUp();
  engine.SetPaused(true);
  engine.SetPaused(false);
  EXPECT_EQ(CountRequests("AdvertRewardBadgeCheck"), 0);
}

}  // namespace
}  // namespace dribo
