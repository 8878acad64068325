// The host's answers to the revive offer's rewarded advertisement, as hosts really send them: once,
// twice, in either order, late, or with no show asked for. The first answer of a show decides it;
// an answer counts only while the game-over dialog waits for its show.
#include <ostream>
#include <string>
#include <vector>

#include "scene_fixture.h"

namespace dribo::testing {
namespace {

/// What the player sees.
enum class Seen { kRevived, kOffer, kFinalFace, kNewGameHome };

struct AnswerCase {
  const char* name;
  bool revivePressed;  // the player asked for the advertisement
  bool replayFirst;    // then gave up (cancel) and started a new game before the answers came
  std::vector<const char*> answers;
  Seen seen;           // right after the answers
  Seen later;          // 7 s of real time later
  int finalSteps;      // the game's final steps: level end, leaderboard upload, interstitial
  int ignoredAnswers;  // answers refused with one log line each
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class ReviveAnswers : public SceneFixture, public ::testing::WithParamInterface<AnswerCase> {
 protected:
  void ExpectSeen(Seen seen) {
    GameOverDlg& dialog = *GameOverDlg::Instance();
    switch (seen) {
      case Seen::kRevived:
        EXPECT_FALSE(dialog.Showing());
        EXPECT_FALSE(HomeUp());
        EXPECT_TRUE(Game().isPlaying);
        EXPECT_TRUE(Game().isRevived);
        EXPECT_EQ(TimeScale(), Data().fast);
        break;
      case Seen::kOffer:
        EXPECT_TRUE(dialog.Showing());
        EXPECT_TRUE(Active(dialog.btnRevive));
        EXPECT_FALSE(Active(dialog.btnReplay));
        EXPECT_FALSE(Game().isPlaying);
        EXPECT_FALSE(Game().isRevived);
        break;
      case Seen::kFinalFace:
        EXPECT_TRUE(dialog.Showing());
        EXPECT_FALSE(Active(dialog.btnRevive));
        EXPECT_TRUE(Active(dialog.btnReplay));
        EXPECT_FALSE(Game().isPlaying);
        break;
      case Seen::kNewGameHome:
        EXPECT_FALSE(dialog.Showing());
        EXPECT_TRUE(HomeUp());
        EXPECT_TRUE(Game().isPlaying);
        EXPECT_FALSE(Game().isRevived);
        EXPECT_EQ(TimeScale(), 0.0f);
        EXPECT_EQ(Data().time, 0.0f);
        break;
    }
  }

  int IgnoredAnswerLines() {
    int n = 0;
    for (const engine::LogEntry& entry : engine().GetLog().Entries()) {
      n += entry.text.find("rewarded answer") != std::string::npos ? 1 : 0;
    }
    return n;
  }
};

TEST_P(ReviveAnswers, TheFirstAnswerOfTheWaitingShowDecides) {
  const AnswerCase& c = GetParam();
  ASSERT_TRUE(PlayUntilGameOverDialog());
  GameOverDlg& dialog = *GameOverDlg::Instance();
  Settle();
  if (c.revivePressed) Tap(dialog.btnRevive);
  if (c.replayFirst) {
    Tap(dialog.btnCancel);
    Settle();
    Tap(dialog.btnReplay);
    AfterDismiss();
  }
  for (const char* answer : c.answers) {
    HostAnswers(answer);
    game_.Frame();
  }
  {
    SCOPED_TRACE("right after the answers");
    ExpectSeen(c.seen);
  }
  RunFor(7.0f);
  {
    SCOPED_TRACE("7 s later");
    ExpectSeen(c.later);
  }
  EXPECT_EQ(Requests(RequestText("AdvertRewardShow", std::string("Revive"), std::string("Revive"))),
            c.revivePressed ? 1 : 0);
  EXPECT_EQ(Requests(LevelEnd()), c.finalSteps);
  EXPECT_EQ(RequestsStarting("SocialRankUpload("), c.finalSteps);
  EXPECT_EQ(Requests(RequestText("AdvertInterstitialShow", std::string("GameOver"))), c.finalSteps);
  EXPECT_EQ(IgnoredAnswerLines(), c.ignoredAnswers);
  EXPECT_EQ(ErrorCount(), 0);
}

constexpr const char* kOk = "OnAdvertRewardOk";
constexpr const char* kClose = "OnAdvertRewardClose";
constexpr const char* kNoFill = "OnAdvertRewardNoFill";

INSTANTIATE_TEST_SUITE_P(
    HostAnswers, ReviveAnswers,
    ::testing::Values(
        AnswerCase{"Ok", true, false, {kOk}, Seen::kRevived, Seen::kRevived, 0, 0},
        AnswerCase{"Close", true, false, {kClose}, Seen::kFinalFace, Seen::kFinalFace, 1, 0},
        // No advertisement: the offer stays, its countdown stopped, until the player acts.
        AnswerCase{"NoFill", true, false, {kNoFill}, Seen::kOffer, Seen::kOffer, 0, 0},
        AnswerCase{"OkThenClose", true, false, {kOk, kClose}, Seen::kRevived, Seen::kRevived, 0, 1},
        AnswerCase{
            "CloseThenOk", true, false, {kClose, kOk}, Seen::kFinalFace, Seen::kFinalFace, 1, 1},
        AnswerCase{"OkTwice", true, false, {kOk, kOk}, Seen::kRevived, Seen::kRevived, 0, 1},
        AnswerCase{
            "OkAfterReplay", true, true, {kOk}, Seen::kNewGameHome, Seen::kNewGameHome, 1, 1},
        // No show asked for: the bridge has nothing to run and the offer counts down as before.
        AnswerCase{"OkWithNoShow", false, false, {kOk}, Seen::kOffer, Seen::kFinalFace, 1, 0}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dribo::testing
