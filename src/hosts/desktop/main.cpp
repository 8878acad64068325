// The desktop program: builds the scene and runs the frame loop. For now it runs headless; the
// window arrives with the renderer.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "hosts/desktop/desktop_platform.h"
#include "hosts/desktop/options.h"
#include "scene/dribo_scene.h"

namespace {
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

int RunHeadless(const dribo::desktop::Options& options) {
  engine::Engine engine;
  engine.GetScreen().SetSize(options.screenWidth, options.screenHeight);
  dribo::scene::BuildScene(engine, std::make_unique<dribo::desktop::DesktopPlatform>(engine));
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
  if (!options->headless) {
    std::fprintf(stderr, "dribo: this build has no window yet; run it with --headless\n%s",
                 dribo::desktop::Usage());
    return 2;
  }
  if (options->frames < 0) {
    std::fprintf(stderr, "dribo: a headless run needs --frames N\n");
    return 2;
  }
  return RunHeadless(*options);
}
