// The desktop program: builds the game's scene and runs it in a window, headless (no window,
// no drawing, fixed 1/60 s frames), or for a screenshot of its last frame.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "hosts/desktop/desktop_platform.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/window_runner.h"
#include "scene/dribo_scene.h"

namespace {
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

void BuildGame(engine::Engine& engine) {
  dribo::scene::BuildScene(engine, std::make_unique<dribo::desktop::DesktopPlatform>(engine));
}

int RunHeadless(const dribo::desktop::Options& options) {
  engine::Engine engine;
  engine.GetScreen().SetSize(options.screenWidth, options.screenHeight);
  BuildGame(engine);
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    engine.Frame(kHeadlessFrameSeconds);
    if (engine.QuitRequested()) break;
  }
  return 0;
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
    if (options->frames < 0) {
      std::fprintf(stderr, "dribo: a headless run needs --frames N\n");
      return 2;
    }
    return RunHeadless(*options);
  }
  dribo::desktop::DrawingRun run;
  run.offscreen = options->headless;
  if (options->headless || options->screenGiven) {
    run.width = options->screenWidth;
    run.height = options->screenHeight;
  }
  run.frames = options->frames;
  run.fixedFrameTime = !options->screenshot.empty();
  run.screenshotPath = options->screenshot;
  return dribo::desktop::RunDrawing(run, BuildGame);
}
