// The autoplayer on the real scene: whole games through the pointer, the summary it keeps, and
// that a seed plays the same games again.
#include "hosts/desktop/autoplay.h"

#include <gtest/gtest.h>

#include <string>

#include "hosts/desktop/headless_game.h"

namespace dribo::desktop {
namespace {

/// Plays `games` games with `seed` in a fresh headless game and returns the summary.
AutoplaySummary Play(int games, std::uint64_t seed, float roundLimit = 120.0f) {
  HeadlessGameSettings settings;
  settings.seed = seed;
  settings.quietLog = true;
  HeadlessGame game(settings);
  AutoplaySettings play;
  play.games = games;
  play.seed = seed;
  play.roundLimitSeconds = roundLimit;
  Autoplayer player(game.Engine(), play);
  for (std::int64_t frame = 0; !player.Done() && frame < 2'000'000; ++frame) {
    game.Frame();
    player.AfterFrame();
  }
  return player.Summary();
}

TEST(Autoplay, PlaysWholeGamesCleanly) {
  const AutoplaySummary summary = Play(3, 1);
  EXPECT_TRUE(summary.complete);
  EXPECT_EQ(summary.games, 3);
  ASSERT_EQ(summary.scores.size(), 3u);
  for (int score : summary.scores) EXPECT_GT(score, 0);
  // Each game has volleys before its first game over and after its revive.
  EXPECT_GE(summary.rounds, 3 * 6);
  EXPECT_EQ(summary.unfinishedRounds, 0);
  EXPECT_EQ(summary.errors, 0);
  EXPECT_TRUE(summary.Clean());
  EXPECT_GT(summary.maxLiveNodes, 100);
  EXPECT_GT(summary.maxTweens, 0);
  // Frames stand for real time: every game takes at least a few seconds of it.
  EXPECT_GT(summary.frames, 3 * 60 * 10);
}

TEST(Autoplay, TheSameSeedPlaysTheSameGames) {
  const AutoplaySummary first = Play(2, 7);
  const AutoplaySummary again = Play(2, 7);
  const AutoplaySummary other = Play(2, 8);
  // The games themselves; the peak of live tweens may differ by the interstitial's delay, whose
  // countdown lives for the whole process (it carries over from the first run to the second).
  EXPECT_EQ(first.scores, again.scores);
  EXPECT_EQ(first.rounds, again.rounds);
  EXPECT_EQ(first.frames, again.frames);
  EXPECT_EQ(first.maxLiveNodes, again.maxLiveNodes);
  EXPECT_NE(first.scores, other.scores);
}

TEST(Autoplay, ARoundPastTheLimitIsCountedAndItsGameGivenUpThroughThePauseMenu) {
  // No volley comes back within a tenth of a second: every game ends at its first round.
  const AutoplaySummary summary = Play(2, 3, 0.1f);
  EXPECT_TRUE(summary.complete);
  EXPECT_EQ(summary.games, 2);
  EXPECT_EQ(summary.unfinishedRounds, 2);
  EXPECT_EQ(summary.errors, 0);
  EXPECT_FALSE(summary.Clean());
}

TEST(Autoplay, SummarySaysEverythingOnOneLine) {
  AutoplaySummary summary;
  summary.games = 2;
  summary.rounds = 31;
  summary.frames = 9000;
  summary.scores = {120, 45};
  summary.maxLiveNodes = 210;
  summary.maxTweens = 17;
  summary.complete = true;
  summary.seed = 5;
  EXPECT_EQ(summary.ToJson(),
            "{\"games\":2,\"rounds\":31,\"frames\":9000,\"scores\":[120,45],\"max_live_nodes\":210,"
            "\"max_tweens\":17,\"unfinished_rounds\":0,\"errors\":0,\"complete\":true,\"seed\":5}");
  summary.seed.reset();
  summary.scores.clear();
  EXPECT_NE(summary.ToJson().find("\"scores\":[],"), std::string::npos);
  EXPECT_NE(summary.ToJson().find("\"seed\":null}"), std::string::npos);
}

}  // namespace
}  // namespace dribo::desktop
