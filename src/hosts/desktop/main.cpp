// The desktop program: builds the game's scene and runs it in a window, headless (no window,
// no drawing, fixed 1/60 s frames), or for a screenshot of its last frame. With --autoplay the
// computer plays through the pointer and a JSON summary line ends the run.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/java/java_error.h"
#include "engine/platform/entropy.h"
#include "engine/window/render_target.h"
#include "hosts/desktop/autoplay.h"
#include "hosts/desktop/desktop_platform.h"
#include "hosts/desktop/headless_game.h"
#include "hosts/desktop/host_platform.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/run_recording.h"
#include "hosts/desktop/stale_scratch.h"
#include "hosts/desktop/window_runner.h"
#include "replay/best_game.h"
#include "replay/player.h"
#include "scene/whole_scene.h"

namespace {

using dribo::desktop::Options;
using dribo::desktop::RunRecording;

/// The bridge's platform for the host the options name.
std::unique_ptr<dribo::KorvaBridgePlatform> MakePlatform(
    const Options& options, engine::Engine& engine,
    const dribo::desktop::DesktopHostSettings& desktop = {}) {
  return dribo::desktop::MakeHostPlatform(options.host, engine, desktop);
}

dribo::desktop::AutoplaySettings AutoplayFor(const Options& options) {
  dribo::desktop::AutoplaySettings settings;
  settings.games = options.games;
  settings.seed = options.seed ? *options.seed : dribo::desktop::FreshSeed();
  return settings;
}

/// What a run records: with --record, or a player's own run; recorded runs are always seeded
/// (with a fresh seed when none was given), since a replay needs the same draws.
RunRecording::Settings RecordingFor(const Options& options, bool playerData,
                                    const dribo::desktop::AutoplaySettings* autoplay) {
  RunRecording::Settings settings;
  // The Java host's answers reach the bridge on their own way, not through replay::HostAnswers:
  // its runs could not be played back, so they are not recorded (main refuses --record there).
  const bool recordable = options.host == dribo::desktop::HostKind::kDesktop;
  settings.path = recordable ? options.record : std::string();
  settings.playerData = playerData && recordable;
  settings.seed = options.seed ? *options.seed : dribo::desktop::FreshSeed();
  if (autoplay != nullptr) {
    settings.autoplayGames = autoplay->games;
    settings.autoplaySeed = autoplay->seed;
  }
  return settings;
}

bool Records(const RunRecording::Settings& settings) {
  return !settings.path.empty() || settings.playerData;
}

/// Prints the summary line; the exit code says whether the run was clean: no error logged, no
/// unfinished round, and every game played unless a frame count cut the run short on purpose.
int Report(const dribo::desktop::AutoplaySummary& summary, const Options& options) {
  dribo::desktop::AutoplaySummary shown = summary;
  if (!options.seed) shown.seed.reset();  // the game's own draws were not seeded
  std::printf("%s\n", shown.ToJson().c_str());
  std::fflush(stdout);
  const bool cutShort = options.frames >= 0 && summary.frames >= options.frames;
  const bool played = summary.complete || cutShort;
  return played && summary.unfinishedRounds == 0 && summary.errors == 0 ? 0 : 1;
}

int RunHeadless(const Options& options) {
  std::optional<dribo::desktop::ScratchPreferences> scratch;  // outlives the engine
  engine::Engine engine;
  engine.GetScreen().SetSize(options.screenWidth, options.screenHeight);
  const RunRecording::Settings recordAs = RecordingFor(options, false, nullptr);
  if (options.seed || Records(recordAs)) engine.Get<engine::EntropySource>().UseSeed(recordAs.seed);
  if (options.seed) scratch.emplace(engine);
  dribo::scene::BuildScene(engine, MakePlatform(options, engine));
  RunRecording recording(engine, recordAs);
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    engine.Frame(dribo::desktop::HeadlessGame::kFrameSeconds);
    recording.AfterFrame(dribo::desktop::HeadlessGame::kFrameSeconds);
    if (engine.QuitRequested()) break;
  }
  recording.Finish();
  return 0;
}

/// Loads a replay; on failure prints why and returns nothing.
std::optional<dribo::replay::Replay> LoadReplay(const Options& options) {
  std::string error;
  auto replay = dribo::replay::Load(options.replay, error);
  if (!replay) std::fprintf(stderr, "dribo: %s\n", error.c_str());
  return replay;
}

/// The end of a replay: a divergence or an early end of the file is said on standard error.
int ReplayEnd(const dribo::replay::Player& player) {
  if (!player.Error().empty()) {
    std::fprintf(stderr, "dribo: %s\n", player.Error().c_str());
    return 3;
  }
  if (!player.Recording().closed && player.Done()) {
    std::fprintf(stderr,
                 "dribo: the recording ends after frame %lld without its end line (the run "
                 "stopped early); all of it played\n",
                 static_cast<long long>(player.Frames()));
  }
  return 0;
}

std::unique_ptr<dribo::desktop::Autoplayer> ObserverFor(engine::Engine& engine,
                                                        const dribo::replay::Header& header) {
  if (header.autoplayGames == 0) return nullptr;
  dribo::desktop::AutoplaySettings settings;
  settings.games = header.autoplayGames;
  settings.seed = header.autoplaySeed;
  settings.observeOnly = true;
  return std::make_unique<dribo::desktop::Autoplayer>(engine, settings);
}

int RunHeadlessReplay(const Options& options) {
  auto replay = LoadReplay(options);
  if (!replay) return 2;
  const dribo::replay::Header header = replay->header;
  engine::Engine engine;
  dribo::replay::PrepareEngine(engine, header);
  dribo::desktop::ScratchPreferences scratch(engine);
  dribo::scene::BuildScene(engine, std::make_unique<dribo::desktop::DesktopPlatform>(engine));
  dribo::replay::Player player(engine, std::move(*replay));
  auto observer = ObserverFor(engine, header);
  for (int frame = 0; !player.Done() && (options.frames < 0 || frame < options.frames); ++frame) {
    engine.Frame(player.BeforeFrame());
    if (!player.AfterFrame()) break;
    if (observer) observer->AfterFrame();
  }
  const int code = ReplayEnd(player);
  if (code != 0 || observer == nullptr) return code;
  // The recorded run showed its seed when it was given one, which then seeded both.
  Options shown = options;
  if (header.seed == header.autoplaySeed) shown.seed = header.autoplaySeed;
  // A recording that ends before its games did was cut short on purpose (--frames).
  if (!observer->Done()) shown.frames = static_cast<int>(observer->Summary().frames);
  return Report(observer->Summary(), shown);
}

int RunHeadlessAutoplay(const Options& options) {
  dribo::desktop::HeadlessGameSettings settings;
  settings.screenWidth = options.screenWidth;
  settings.screenHeight = options.screenHeight;
  settings.seed = options.seed;
  settings.makePlatform = [&options](engine::Engine& engine) {
    return MakePlatform(options, engine);
  };
  const dribo::desktop::AutoplaySettings autoplay = AutoplayFor(options);
  const RunRecording::Settings recordAs = RecordingFor(options, false, &autoplay);
  if (Records(recordAs)) settings.seed = recordAs.seed;
  dribo::desktop::HeadlessGame game(settings);
  RunRecording recording(game.Engine(), recordAs);
  dribo::desktop::Autoplayer player(game.Engine(), autoplay);
  for (int frame = 0; !player.Done() && (options.frames < 0 || frame < options.frames); ++frame) {
    game.Frame();
    recording.AfterFrame(dribo::desktop::HeadlessGame::kFrameSeconds);
    player.AfterFrame();
    if (game.Engine().QuitRequested()) break;
  }
  recording.Finish();
  return Report(player.Summary(), options);
}

/// A window or drawn run; a tap on the home screen's play button ends it and leaves the kept best
/// game's path in `watch`.
int RunWithDrawing(const Options& options, std::filesystem::path& watch) {
  dribo::desktop::DrawingRun run;
  run.offscreen = options.headless;
  if (options.headless || options.screenGiven) {
    run.width = options.screenWidth;
    run.height = options.screenHeight;
  }
  run.frames = options.frames;
  run.fixedFrameTime = !options.screenshot.empty();
  run.screenshotPath = options.screenshot;

  std::unique_ptr<dribo::desktop::ScratchPreferences> scratch;
  std::unique_ptr<dribo::desktop::Autoplayer> player;
  std::unique_ptr<RunRecording> recording;
  const dribo::desktop::AutoplaySettings autoplay = AutoplayFor(options);
  // A player's own run (its stored values: no seed, no autoplay) records beside them.
  const bool playerData = !options.seed && !options.autoplay;
  const RunRecording::Settings recordAs =
      RecordingFor(options, playerData, options.autoplay ? &autoplay : nullptr);
  float seconds = 0.0f;
  run.frameSeconds = [&seconds](engine::Engine&, float measured) { return seconds = measured; };
  run.afterFrame = [&](engine::Engine& engine, engine::Window* window, int frame) {
    if (window != nullptr && frame == options.resizeAt) {
      window->SetSize(options.resizeWidth, options.resizeHeight);
    }
    if (recording) recording->AfterFrame(seconds);
    if (player) {
      player->AfterFrame();
      if (player->Done()) engine.RequestQuit();
    }
  };
  run.atEnd = [&](engine::Engine&) {
    if (recording) recording->Finish();
    recording.reset();
  };
  const int code = dribo::desktop::RunDrawing(run, [&](engine::Engine& engine) {
    if (options.seed || Records(recordAs)) {
      engine.Get<engine::EntropySource>().UseSeed(recordAs.seed);
    }
    if (options.seed || options.autoplay) {
      scratch = std::make_unique<dribo::desktop::ScratchPreferences>(engine);
    }
    // Only a player's window may start a browser: not offscreen, not the computer playing, not a
    // run that ends in a screenshot.
    dribo::desktop::DesktopHostSettings host;
    host.openUrls = !options.headless && !options.autoplay && options.screenshot.empty();
    dribo::scene::BuildScene(engine, MakePlatform(options, engine, host));
    if (Records(recordAs)) recording = std::make_unique<RunRecording>(engine, recordAs);
    if (playerData) {
      dribo::replay::OfferBestGame(engine, [&watch, &engine](const std::filesystem::path& path) {
        watch = path;
        engine.RequestQuit();
      });
    }
    if (options.autoplay) player = std::make_unique<dribo::desktop::Autoplayer>(engine, autoplay);
  });
  if (player == nullptr) return code;
  // The engine is gone: the summary counts the errors logged up to the last frame.
  return Report(player->Summary(), options) != 0 ? 1 : code;
}

/// A replay in a window (or drawn offscreen for a screenshot), at its recorded time steps.
int RunDrawnReplay(const Options& options) {
  auto replay = LoadReplay(options);
  if (!replay) return 2;
  const dribo::replay::Header header = replay->header;
  dribo::desktop::DrawingRun run;
  run.offscreen = options.headless;
  run.width = header.screenWidth;
  run.height = header.screenHeight;
  run.frames = options.frames;
  run.screenshotPath = options.screenshot;
  run.watchOnly = true;

  std::unique_ptr<dribo::desktop::ScratchPreferences> scratch;
  std::unique_ptr<dribo::replay::Player> player;
  int code = 0;
  // A kept best game opens where that game begins: what came before plays at once, unseen.
  run.frameSeconds = [&player](engine::Engine&, float) {
    if (player->Frames() == 0) player->SkipToWatch();
    return player->BeforeFrame();
  };
  run.afterFrame = [&](engine::Engine& engine, engine::Window*, int) {
    if (!player->AfterFrame() || player->Done()) engine.RequestQuit();
  };
  run.atEnd = [&](engine::Engine&) {
    code = ReplayEnd(*player);
    player.reset();
  };
  const int drawn = dribo::desktop::RunDrawing(run, [&](engine::Engine& engine) {
    dribo::replay::PrepareEngine(engine, header);
    scratch = std::make_unique<dribo::desktop::ScratchPreferences>(engine);
    dribo::scene::BuildScene(engine, std::make_unique<dribo::desktop::DesktopPlatform>(engine));
    player = std::make_unique<dribo::replay::Player>(engine, std::move(*replay));
  });
  return code != 0 ? code : drawn;
}

int Run(const Options& options) {
  if (!options.replay.empty()) {
    return options.headless && options.screenshot.empty() ? RunHeadlessReplay(options)
                                                          : RunDrawnReplay(options);
  }
  if (options.headless && options.screenshot.empty()) {
    if (options.autoplay) return RunHeadlessAutoplay(options);
    if (options.frames < 0) {
      std::fprintf(stderr, "dribo: a headless run needs --frames N (or --autoplay)\n");
      return 2;
    }
    return RunHeadless(options);
  }
  // A player's window: watching the best game plays it, then a new run starts where it left off.
  for (;;) {
    std::filesystem::path watch;
    const int code = RunWithDrawing(options, watch);
    if (watch.empty()) return code;
    Options replay;
    replay.replay = watch.string();
    RunDrawnReplay(replay);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = dribo::desktop::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "dribo: %s\n%s", error.c_str(), dribo::desktop::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(dribo::desktop::Usage(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("dribo %s\n", dribo::desktop::Version());
    return 0;
  }
  // Folders of earlier runs that died before removing their own.
  dribo::desktop::RemoveStaleScratchFolders(dribo::desktop::ScratchBase());
  if (!options->record.empty() && options->host != dribo::desktop::HostKind::kDesktop) {
    std::fprintf(stderr,
                 "dribo: --record needs the desktop host: the Java host's answers are not "
                 "recorded\n");
    return 2;
  }
  try {
    return Run(*options);
  } catch (const engine::java::JavaError& failure) {
    std::fprintf(stderr, "dribo: the Java host failed: %s\n", failure.what());
    return 1;
  }
}
