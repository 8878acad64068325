#include "hosts/desktop/window_runner.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_backend.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/render_target.h"
#include "engine/window/window_events.h"

namespace dribo::desktop {

namespace {

constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

double Now() {
  return engine::PerformanceSeconds();
}

bool WriteScreenshot(const engine::RenderTarget& target, const std::string& path,
                     engine::Log& log) {
  engine::PixelImage image;
  if (!target.Capture(image, log)) return false;
  std::string error;
  if (!engine::WritePng(path, image, error)) {
    log.Error("Screenshot: {}", error);
    return false;
  }
  log.Info("Screenshot: {}x{} written to {}", image.width, image.height, path);
  return true;
}

}  // namespace

int RunDrawing(const DrawingRun& run, const SceneBuilder& build) {
  engine::Engine engine;
  engine::Log& log = engine.GetLog();

  std::unique_ptr<engine::RenderTarget> target;
  engine::Window* window = nullptr;
  if (run.offscreen) {
    target = engine::OffscreenTarget::Create(run.width, run.height, log);
  } else {
    engine::WindowSettings settings;
    settings.width = run.width;
    settings.height = run.height;
    auto opened = engine::Window::Open(settings, log);
    window = opened.get();
    target = std::move(opened);
  }
  if (target == nullptr) return 1;

  const engine::PixelSize drawable = target->DrawableSize();
  if (drawable.width >= 1 && drawable.height >= 1) {
    engine.GetScreen().SetSize(drawable.width, drawable.height);
  }
  engine::RenderBackend backend(engine, target->Sdl());
  std::unique_ptr<engine::WindowEvents> events;
  if (window != nullptr) events = std::make_unique<engine::WindowEvents>(engine, *window);
  if (events != nullptr) events->SetWatchOnly(run.watchOnly);
  // A player's window plays sound; screenshots and offscreen runs stay silent. The device opens
  // before the scene loads its clips, so they are decoded for it.
  // A replay stays silent too: the part skipped before what is watched would sound all at once.
  if (window != nullptr && run.screenshotPath.empty() && !run.watchOnly) {
    engine.Get<engine::Audio>().OpenDevice();
  }

  build(engine);

  engine::FramePacer pacer(window != nullptr && window->VsyncOn());
  double last = Now();
  bool ok = true;
  for (int frame = 1; run.frames < 0 || frame <= run.frames; ++frame) {
    const double start = Now();
    float seconds = run.fixedFrameTime ? kFixedFrameSeconds : static_cast<float>(start - last);
    last = start;
    if (run.frameSeconds) seconds = run.frameSeconds(engine, seconds);
    engine.Frame(seconds);
    if (run.afterFrame) run.afterFrame(engine, window, frame);
    const bool lastFrame = engine.QuitRequested() || frame == run.frames;
    if (lastFrame && !run.screenshotPath.empty()) {
      ok = WriteScreenshot(*target, run.screenshotPath, log);
    }
    target->Present();
    if (lastFrame) break;
    if (window != nullptr) {
      const float sleep = pacer.SleepAfter(static_cast<float>(Now() - start),
                                           events != nullptr && events->Minimised());
      if (sleep > 0.0f) std::this_thread::sleep_for(std::chrono::duration<float>(sleep));
    }
  }
  if (run.atEnd) run.atEnd(engine);
  return ok ? 0 : 1;
}

}  // namespace dribo::desktop
