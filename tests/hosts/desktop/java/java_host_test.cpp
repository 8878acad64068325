// The real game on the phone's platform: `--host java` plays through KorvaPlatAndroid and JNI to
// the reference Java host in this process. Autoplayed games finish clean, each game over's revive
// is answered from the host's Java thread, the host writes its analytics lines, a share comes back
// as the return from the share sheet, and the host's exit ends the run.
#include "hosts/desktop/java_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridge/korva_bridge.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "hosts/desktop/autoplay.h"
#include "hosts/desktop/headless_game.h"

namespace dribo::desktop {
namespace {

HeadlessGameSettings OnTheJavaHost(long long answerMillis) {
  HeadlessGameSettings settings;
  settings.seed = 1;
  settings.quietLog = true;
  settings.makePlatform = [answerMillis](engine::Engine& engine) {
    JavaHostSettings host;
    host.answerMillis = answerMillis;
    return MakeJavaHostPlatform(engine, host);
  };
  return settings;
}

int LogLinesWith(engine::Engine& engine, const std::string& text) {
  int count = 0;
  for (const auto& entry : engine.GetLog().Entries()) {
    count += entry.text.find(text) != std::string::npos ? 1 : 0;
  }
  return count;
}

/// Runs frames until `done` holds or ten seconds of wall-clock time have passed (the host answers
/// on the wall clock); whether it held.
bool RunUntil(HeadlessGame& game, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < giveUp) game.Frame();
  return done();
}

TEST(JavaHost, AutoplayedGamesFinishCleanWithARevivePerGameAndTheHostsAnalytics) {
  HeadlessGame game(OnTheJavaHost(1000));
  AutoplaySettings play;
  play.games = 2;
  play.seed = 1;
  Autoplayer player(game.Engine(), play);
  for (std::int64_t frame = 0; !player.Done() && frame < 2'000'000; ++frame) {
    game.Frame();
    player.AfterFrame();
  }
  const AutoplaySummary& summary = player.Summary();
  EXPECT_TRUE(summary.Clean()) << summary.ToJson();
  EXPECT_EQ(summary.games, 2);
  // One revive per game, each answered by the host's thread through the native entry.
  EXPECT_EQ(LogLinesWith(game.Engine(), "host answers OnAdvertRewardOk"), 2);

  std::ifstream file(game.DataFolder() / "analytics.jsonl");
  ASSERT_TRUE(file) << "the Java host wrote no analytics";
  std::vector<std::string> actions;
  for (std::string line; std::getline(file, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    EXPECT_EQ(event["category"], "Game");
    EXPECT_EQ(event["label"], "");
    EXPECT_EQ(event["value"], -1);
    EXPECT_EQ(event["isPass"], false);
    actions.push_back(event["action"]);
  }
  // Each game starts and ends once.
  EXPECT_EQ(actions,
            (std::vector<std::string>{"LevelStart", "LevelEnd", "LevelStart", "LevelEnd"}));
}

TEST(JavaHost, AShareComesBackAsAReturnFromHomeAndTheHostsExitEndsTheRun) {
  HeadlessGame game(OnTheJavaHost(20));
  game.RunFor(1.0f);
  KorvaBridge::AppShare("Dribo", "Score 120");
  ASSERT_TRUE(RunUntil(
      game, [&] { return LogLinesWith(game.Engine(), "host answers OnAppResumeFromHome") == 1; }));
  // The game's own reaction to coming back: an interstitial, answered in turn.
  EXPECT_TRUE(RunUntil(game, [&] {
    return LogLinesWith(game.Engine(), "host answers OnAdvertInterstitialOk") == 1;
  }));

  // The back key on the home screen asks the host to exit; the host asks the game to end.
  game.Engine().Get<engine::Input>().PushBackKeyReleased();
  EXPECT_TRUE(RunUntil(game, [&] { return game.Engine().QuitRequested(); }));
  EXPECT_EQ(game.Engine().GetLog().ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo::desktop
