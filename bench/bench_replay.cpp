// BM_Replay: one whole seeded autoplay game, headless, played by the autoplayer (replay:0) and
// played back from its recording (replay:1), side by side. Building each game is not timed.
//   sim_speed     seconds of game time per second of CPU time
//   real_speed    seconds of the run's real time (the frames' steps) per second of CPU time
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "hosts/desktop/autoplay.h"
#include "hosts/desktop/headless_game.h"
#include "replay/player.h"
#include "replay/recorder.h"

namespace {

// Runs one seeded game to its end in either of two modes, picked by the benchmark argument. The
// first call to Recording() plays the game once, writes it to a temporary file and loads that into
// a static. Each iteration then builds a fresh game, driven by an Autoplayer or by a Player
// reading the recording. Settings() and Autoplay() share one seed, so recorded and timed games
// start alike.
constexpr std::uint64_t kSeed = 21;

dribo::desktop::HeadlessGameSettings Settings() {
  dribo::desktop::HeadlessGameSettings settings;
  settings.seed = kSeed;
  settings.quietLog = true;
  return settings;
}

dribo::desktop::AutoplaySettings Autoplay() {
  dribo::desktop::AutoplaySettings settings;
  settings.seed = kSeed;
  return settings;
}

/// The recording of the benchmark's game, made once.
const dribo::replay::Replay* Recording() {
  // A failure is kept as well: the static is initialised once, so an empty result is not retried
  // and later calls return null too.
  static std::optional<dribo::replay::Replay> replay = [] {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("dribo-bench-" + std::to_string(::getpid()) + ".replay");
    {
      // This scope closes before Load() reads the path, so the recorder is gone by then; declared
      // after the game, it also goes before the engine it was opened on.
      dribo::desktop::HeadlessGame game(Settings());
      dribo::replay::Header header;
      header.version = std::string(dribo::replay::GameVersion());
      header.seed = kSeed;
      std::string error;
      auto recorder = dribo::replay::Recorder::Open(game.Engine(), path, header, error);
      if (recorder == nullptr) return std::optional<dribo::replay::Replay>();
      dribo::desktop::Autoplayer player(game.Engine(), Autoplay());
      while (!player.Done()) {
        game.Frame();
        recorder->AfterFrame(dribo::desktop::HeadlessGame::kFrameSeconds);
        player.AfterFrame();
      }
    }
    std::string error;
    auto loaded = dribo::replay::Load(path, error);
    std::filesystem::remove(path);
    return loaded;
  }();
  return replay ? &*replay : nullptr;
}

void BM_Replay(benchmark::State& state) {
  const dribo::replay::Replay* recording = Recording();
  if (recording == nullptr) {
    state.SkipWithError("the game could not be recorded");
    return;
  }
  const bool replay = state.range(0) != 0;
  double gameSeconds = 0.0;
  double realSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      dribo::desktop::HeadlessGame game(Settings());
      engine::Engine& engine = game.Engine();
      // Declared after the game, so whichever one is filled is destroyed while the engine still
      // exists.
      std::optional<dribo::replay::Player> player;
      std::optional<dribo::desktop::Autoplayer> autoplayer;
      if (replay) {
        player.emplace(engine, *recording);
      } else {
        autoplayer.emplace(engine, Autoplay());
      }
      state.ResumeTiming();
      if (replay) {
        while (!player->Done()) {
          engine.Frame(player->BeforeFrame());
          if (!player->AfterFrame()) break;
        }
      } else {
        while (!autoplayer->Done()) {
          game.Frame();
          autoplayer->AfterFrame();
        }
      }
      // Timing stays paused until the block has closed, which keeps destroying the game out of the
      // result.
      state.PauseTiming();
      if (replay && !player->Error().empty()) {
        state.SkipWithError(player->Error().c_str());
        break;
      }
      gameSeconds += engine.GetTime().GameTime();
      realSeconds += engine.GetTime().RealTime();
    }
    state.ResumeTiming();
  }
  // The sum over all iterations is divided by the timed seconds: 600 game seconds in 2 timed
  // seconds give 300.
  state.counters["sim_speed"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["real_speed"] = benchmark::Counter(realSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Replay)->ArgName("replay")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
