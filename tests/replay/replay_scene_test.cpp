// Replays of the real scene: a seeded autoplay game recorded headless plays back to the same
// summary and the same check values every round; a course that differs stops at its frame; the
// best game is kept and watched from the home screen; a run that logs an error keeps its recording.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/dialogs/game_over_dlg.h"
#include "game/flow/dribo_home.h"
#include "game/flow/play_data.h"
#include "hosts/desktop/autoplay.h"
#include "hosts/desktop/headless_game.h"
#include "hosts/desktop/run_recording.h"
#include "replay/best_game.h"
#include "replay/player.h"
#include "replay/recorder.h"
#include "ui/ui_button.h"

namespace dribo::replay {
namespace {

using desktop::Autoplayer;
using desktop::AutoplaySettings;
using desktop::AutoplaySummary;
using desktop::HeadlessGame;
using desktop::HeadlessGameSettings;

/// A scratch folder of the test's own, removed with it.
class Scratch {
 public:
  Scratch() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::path(::testing::TempDir()) /
              (std::string("replay-") + info->test_suite_name() + "." + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~Scratch() { std::filesystem::remove_all(folder_); }
  std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }

 private:
  std::filesystem::path folder_;
};

HeadlessGameSettings Seeded(std::uint64_t seed) {
  HeadlessGameSettings settings;
  settings.seed = seed;
  settings.quietLog = true;
  return settings;
}

Header HeaderFor(engine::Engine& engine, std::uint64_t seed, int games) {
  Header header;
  header.version = std::string(GameVersion());
  header.seed = seed;
  header.screenWidth = engine.GetScreen().Width();
  header.screenHeight = engine.GetScreen().Height();
  header.autoplayGames = games;
  header.autoplaySeed = seed;
  return header;
}

AutoplaySettings Autoplay(int games, std::uint64_t seed, bool observe = false) {
  AutoplaySettings settings;
  settings.games = games;
  settings.seed = seed;
  settings.observeOnly = observe;
  return settings;
}

/// Plays `game` with the autoplayer until it is done, recording into `recorder`, and closes it
/// unless told to go on.
AutoplaySummary PlayRecorded(HeadlessGame& game, Recorder& recorder, int games, std::uint64_t seed,
                             bool close = true) {
  Autoplayer player(game.Engine(), Autoplay(games, seed));
  for (std::int64_t frame = 0; !player.Done() && frame < 1'000'000; ++frame) {
    game.Frame();
    recorder.AfterFrame(HeadlessGame::kFrameSeconds);
    player.AfterFrame();
  }
  if (close) recorder.Close();
  return player.Summary();
}

struct Played {
  AutoplaySummary summary;
  std::string error;
  std::int64_t frames = 0;
};

/// Plays `replay` in a fresh game, watched by an autoplayer that touches nothing.
Played PlayBack(Replay replay) {
  HeadlessGameSettings settings = Seeded(replay.header.seed);
  settings.screenWidth = replay.header.screenWidth;
  settings.screenHeight = replay.header.screenHeight;
  HeadlessGame game(settings);
  const Header header = replay.header;
  Player player(game.Engine(), std::move(replay));
  Autoplayer observer(game.Engine(), Autoplay(header.autoplayGames, header.autoplaySeed, true));
  while (!player.Done()) {
    game.Engine().Frame(player.BeforeFrame());
    if (!player.AfterFrame()) break;
    observer.AfterFrame();
  }
  return {observer.Summary(), player.Error(), player.Frames()};
}

Replay LoadOrFail(const std::filesystem::path& path) {
  std::string error;
  auto replay = Load(path, error);
  EXPECT_TRUE(replay) << error;
  return replay ? std::move(*replay) : Replay{};
}

TEST(ReplayScene, ASeededAutoplayGamePlaysBackToTheSameSummaryAndChecks) {
  Scratch scratch;
  const auto path = scratch / "game.dribo-replay";
  AutoplaySummary recorded;
  {
    HeadlessGame game(Seeded(5));
    std::string error;
    auto recorder = Recorder::Open(game.Engine(), path, HeaderFor(game.Engine(), 5, 1), error);
    ASSERT_NE(recorder, nullptr) << error;
    recorded = PlayRecorded(game, *recorder, 1, 5);
  }
  ASSERT_TRUE(recorded.Clean());
  const Replay replay = LoadOrFail(path);
  EXPECT_TRUE(replay.closed);
  EXPECT_EQ(static_cast<std::int64_t>(replay.frames.size()), recorded.frames);
  int checks = 0;
  for (const Frame& frame : replay.frames) checks += frame.check ? 1 : 0;
  EXPECT_GT(checks, recorded.rounds);  // every round, and the first rows

  const Played played = PlayBack(replay);
  EXPECT_EQ(played.error, "");  // every round's check matched, and the final state
  EXPECT_EQ(played.frames, recorded.frames);
  EXPECT_EQ(played.summary.ToJson(), recorded.ToJson());
}

TEST(ReplayScene, AScreenThatChangesSizeMidGameChangesAtTheSameFramesOnPlayback) {
  Scratch scratch;
  const auto path = scratch / "resized.dribo-replay";
  AutoplaySummary recorded;
  {
    HeadlessGame game(Seeded(8));
    engine::Engine& engine = game.Engine();
    std::string error;
    auto recorder = Recorder::Open(engine, path, HeaderFor(engine, 8, 1), error);
    ASSERT_NE(recorder, nullptr) << error;
    Autoplayer player(engine, Autoplay(1, 8));
    for (std::int64_t frame = 1; !player.Done() && frame < 1'000'000; ++frame) {
      if (frame == 400) engine.GetScreen().SetSize(480, 1000);  // the window is resized
      if (frame == 2000) engine.GetScreen().SetSize(800, 1200);
      game.Frame();
      recorder->AfterFrame(HeadlessGame::kFrameSeconds);
      player.AfterFrame();
    }
    recorded = player.Summary();
  }
  const Replay replay = LoadOrFail(path);
  ASSERT_GT(replay.frames.size(), 2000u);
  EXPECT_EQ(replay.frames[399].size, (std::pair<int, int>{480, 1000}));
  EXPECT_EQ(replay.frames[1999].size, (std::pair<int, int>{800, 1200}));
  const Played played = PlayBack(replay);
  EXPECT_EQ(played.error, "");
  EXPECT_EQ(played.summary.ToJson(), recorded.ToJson());
}

TEST(ReplayScene, ACourseThatDiffersStopsAtTheFirstFrameThatDiffers) {
  Scratch scratch;
  const auto path = scratch / "game.dribo-replay";
  {
    HeadlessGame game(Seeded(6));
    std::string error;
    auto recorder = Recorder::Open(game.Engine(), path, HeaderFor(game.Engine(), 6, 1), error);
    ASSERT_NE(recorder, nullptr) << error;
    PlayRecorded(game, *recorder, 1, 6);
  }
  Replay replay = LoadOrFail(path);
  // The first volley is aimed at the other side: every event of its gesture mirrored.
  std::size_t release = 0;
  for (; release < replay.frames.size(); ++release) {
    bool released = false;
    for (engine::PointerEvent& event : replay.frames[release].pointers) {
      event.position.x = static_cast<float>(replay.header.screenWidth) - event.position.x;
      released = released || event.phase == engine::PointerPhase::kRelease;
    }
    if (released) break;
  }
  ASSERT_LT(release, replay.frames.size());
  std::size_t roundEnd = release;
  while (!replay.frames[roundEnd].check) ++roundEnd;

  // The balls come back at another frame, or to another field: either way the replay stops
  // there, by the round that volley ends, and says which frame (counted from 1) differs.
  const Played played = PlayBack(std::move(replay));
  EXPECT_NE(played.error.find("differs from its recording at frame " +
                              std::to_string(played.frames) + ":"),
            std::string::npos)
      << played.error;
  EXPECT_GT(played.frames, static_cast<std::int64_t>(release));
  EXPECT_LE(played.frames, static_cast<std::int64_t>(roundEnd) + 1) << played.error;
}

TEST(ReplayScene, TheBestGameIsKeptAndWatchedFromTheHomeScreen) {
  Scratch scratch;
  std::filesystem::path best;
  std::filesystem::path watched;
  {
    HeadlessGame game(Seeded(10));  // its second game beats its first
    engine::Engine& engine = game.Engine();
    OfferBestGame(engine, [&watched](const std::filesystem::path& path) { watched = path; });
    best = BestGamePath(engine);
    ASSERT_FALSE(best.empty());
    auto* home = game.Scene().game.home->GetComponent<DriboHome>();
    ASSERT_NE(home, nullptr);
    std::string error;
    auto recorder = Recorder::Open(engine, game.DataFolder() / "run.dribo-replay",
                                   HeaderFor(engine, 10, 2), error);
    ASSERT_NE(recorder, nullptr) << error;
    recorder->KeepBestGames(best);
    game.Frame();
    recorder->AfterFrame(HeadlessGame::kFrameSeconds);
    EXPECT_FALSE(home->btnWatch->GetNode().ActiveSelf());  // nothing kept yet: no play button
    PlayRecorded(game, *recorder, 2, 10, false);
    ASSERT_TRUE(std::filesystem::exists(best));  // kept while its game is still on

    // A tap, recorded, then frames until the dialog or screen has settled.
    desktop::Hand hand(engine);
    auto tap = [&](const engine::Node& node) {
      hand.Tap(desktop::ScreenCentre(node));
      for (int i = 0; i < 60; ++i) {
        hand.Step();
        game.Frame();
        recorder->AfterFrame(HeadlessGame::kFrameSeconds);
      }
    };
    // The final face's replay leads to the home screen of the next game: the play button shows,
    // and a tap on it asks to watch the best game.
    tap(GameOverDlg::Instance()->btnReplay->GetNode());
    ASSERT_TRUE(home->GetNode().ActiveInHierarchy());
    ASSERT_TRUE(home->btnWatch->GetNode().ActiveInHierarchy());
    tap(home->btnWatch->GetNode());
    EXPECT_EQ(watched, best);
    recorder.reset();
    std::filesystem::copy_file(best, scratch / "best");  // the game's folder goes with it
  }
  const Replay replay = LoadOrFail(scratch / "best");
  EXPECT_TRUE(replay.closed);
  const Played played = PlayBack(replay);
  EXPECT_EQ(played.error, "");
  EXPECT_EQ(played.frames, static_cast<std::int64_t>(replay.frames.size()));
  ASSERT_EQ(played.summary.scores.size(), 2u);  // the best game is over in it
  EXPECT_GT(played.summary.scores[1], played.summary.scores[0]);

  // Watching skips the first game: it opens on the best game's home screen.
  ASSERT_GT(replay.watchFrom, 0);
  HeadlessGameSettings settings = Seeded(replay.header.seed);
  HeadlessGame game(settings);
  Player player(game.Engine(), replay);
  ASSERT_TRUE(player.SkipToWatch()) << player.Error();
  EXPECT_EQ(player.Frames(), replay.watchFrom);
  EXPECT_EQ(PlayData::Instance().score, 0);
  EXPECT_LT(PlayData::Instance().round, 5);
}

TEST(ReplayScene, ARunThatLogsAnErrorKeepsItsRecordingForTheBugReport) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "an error logged" : "a clean run");
    HeadlessGame game(Seeded(3));
    engine::Engine& engine = game.Engine();
    engine.GetLog().SetCapture(true);
    desktop::RunRecording::Settings settings;
    settings.playerData = true;  // the scratch folder stands for the player's own
    settings.seed = 3;
    desktop::RunRecording recording(engine, settings);
    ASSERT_TRUE(std::filesystem::exists(game.DataFolder() / desktop::kRunFile));
    for (int i = 0; i < 30; ++i) {
      game.Frame();
      recording.AfterFrame(HeadlessGame::kFrameSeconds);
    }
    if (fails) engine.GetLog().Error("something broke");
    recording.Finish();

    EXPECT_FALSE(std::filesystem::exists(game.DataFolder() / desktop::kRunFile));
    std::filesystem::path kept;
    for (const auto& entry : std::filesystem::directory_iterator(game.DataFolder())) {
      if (entry.path().filename().string().starts_with("error-")) kept = entry.path();
    }
    EXPECT_EQ(!kept.empty(), fails);
    if (!fails) continue;
    bool named = false;
    for (const auto& entry : engine.GetLog().Entries()) {
      named = named || entry.text.find(kept.string()) != std::string::npos;
    }
    EXPECT_TRUE(named) << "no log line names " << kept;
    std::string error;
    const auto replay = Load(kept, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->frames.size(), 30u);
  }
}

}  // namespace
}  // namespace dribo::replay
