// BM_FirstScreenshot: what `dribo --headless --screenshot FILE --frames 1` does, in process: a
// fresh engine, a 720 x 1280 software surface and the drawing backend (its atlas made and
// uploaded), the whole scene built, one frame drawn and written as a PNG into a scratch folder.
// Stored values go to a throwaway folder, as a seeded run's do.
//   png_bytes  the size of the file written
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/engine.h"
#include "hosts/desktop/desktop_platform.h"
#include "hosts/desktop/headless_game.h"
#include "hosts/desktop/window_runner.h"
#include "scene/whole_scene.h"

namespace {

void BM_FirstScreenshot(benchmark::State& state) {
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("dribo-bench-shot-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder, error);
  dribo::desktop::DrawingRun run;
  run.offscreen = true;
  run.width = 720;
  run.height = 1280;
  run.frames = 1;
  run.fixedFrameTime = true;
  run.screenshotPath = (folder / "shot.png").string();
  for (auto _ : state) {
    std::optional<dribo::desktop::ScratchPreferences> scratch;
    const int code = dribo::desktop::RunDrawing(run, [&](engine::Engine& engine) {
      engine.GetLog().SetEcho(false);
      scratch.emplace(engine);
      dribo::scene::BuildScene(engine, std::make_unique<dribo::desktop::DesktopPlatform>(engine));
    });
    if (code != 0) {
      state.SkipWithError("the screenshot was not written");
      break;
    }
  }
  state.counters["png_bytes"] =
      static_cast<double>(std::filesystem::file_size(run.screenshotPath, error));
  std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_FirstScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace
