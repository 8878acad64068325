// The desktop program: builds the game's scene and runs it in a window, headless (no window,
// no drawing, fixed 1/60 s frames), or for a screenshot of its last frame. With --autoplay the
// computer plays through the pointer and a JSON summary line ends the run.
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/entropy.h"
#include "hosts/desktop/autoplay.h"
#include "hosts/desktop/desktop_platform.h"
#include "hosts/desktop/headless_game.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/window_runner.h"
#include "scene/whole_scene.h"

namespace {

using dribo::desktop::Options;

dribo::desktop::AutoplaySettings AutoplayFor(const Options& options) {
  dribo::desktop::AutoplaySettings settings;
  settings.games = options.games;
  settings.seed = options.seed
                      ? *options.seed
                      : (std::uint64_t{std::random_device{}()} << 32 | std::random_device{}());
  return settings;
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
  if (options.seed) {
    engine.Get<engine::EntropySource>().UseSeed(*options.seed);
    scratch.emplace(engine);
  }
  dribo::scene::BuildScene(engine, std::make_unique<dribo::desktop::DesktopPlatform>(engine));
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    engine.Frame(dribo::desktop::HeadlessGame::kFrameSeconds);
    if (engine.QuitRequested()) break;
  }
  return 0;
}

int RunHeadlessAutoplay(const Options& options) {
  dribo::desktop::HeadlessGameSettings settings;
  settings.screenWidth = options.screenWidth;
  settings.screenHeight = options.screenHeight;
  settings.seed = options.seed;
  dribo::desktop::HeadlessGame game(settings);
  dribo::desktop::Autoplayer player(game.Engine(), AutoplayFor(options));
  for (int frame = 0; !player.Done() && (options.frames < 0 || frame < options.frames); ++frame) {
    game.Frame();
    player.AfterFrame();
    if (game.Engine().QuitRequested()) break;
  }
  return Report(player.Summary(), options);
}

int RunWithDrawing(const Options& options) {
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
  if (options.autoplay) {
    run.afterFrame = [&player](engine::Engine& engine, engine::Window*, int) {
      player->AfterFrame();
      if (player->Done()) engine.RequestQuit();
    };
  }
  const int code = dribo::desktop::RunDrawing(run, [&](engine::Engine& engine) {
    if (options.seed) engine.Get<engine::EntropySource>().UseSeed(*options.seed);
    if (options.seed || options.autoplay) {
      scratch = std::make_unique<dribo::desktop::ScratchPreferences>(engine);
    }
    dribo::scene::BuildScene(engine, std::make_unique<dribo::desktop::DesktopPlatform>(engine));
    if (options.autoplay) {
      player = std::make_unique<dribo::desktop::Autoplayer>(engine, AutoplayFor(options));
    }
  });
  if (player == nullptr) return code;
  // The engine is gone: the summary counts the errors logged up to the last frame.
  return Report(player->Summary(), options) != 0 ? 1 : code;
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
  if (options->headless && options->screenshot.empty()) {
    if (options->autoplay) return RunHeadlessAutoplay(*options);
    if (options->frames < 0) {
      std::fprintf(stderr, "dribo: a headless run needs --frames N (or --autoplay)\n");
      return 2;
    }
    return RunHeadless(*options);
  }
  return RunWithDrawing(*options);
}
