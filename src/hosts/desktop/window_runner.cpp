#include "hosts/desktop/window_runner.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>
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

/// A window needs a display. With none, SDL falls back to video drivers that show nothing (the
/// offscreen and dummy ones), and a player would wait on an invisible game; refuse that unless
/// SDL_VIDEODRIVER asked for such a driver on purpose.
bool DisplayAvailable(engine::Log& log) {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  const bool onPurpose = set("SDL_VIDEODRIVER");
  // No display named at all: say so before SDL's own probing prints its complaints.
  if (!onPurpose && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    log.Error(
        "Window: no display to open a window on (DISPLAY is not set); run with --headless, "
        "or under xvfb-run -a");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.Error(
        "Window: no display to open a window on ({}); run with --headless, or under "
        "xvfb-run -a",
        SDL_GetError());
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver != nullptr ? driver : "";
  const bool showsNothing = name == "offscreen" || name == "dummy";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (showsNothing && !onPurpose) {
    log.Error(
        "Window: no display to open a window on (SDL found none and fell back to its {} "
        "driver); run with --headless, or under xvfb-run -a",
        name);
    return false;
  }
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
    if (!DisplayAvailable(log)) return 1;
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
  // A window keeps showing its last presented frame: frames that change nothing drawn are neither
  // drawn nor presented. A screenshot reads the frame drawn last, so those runs draw every frame.
  const bool skipUnchanged = window != nullptr && run.screenshotPath.empty();
  backend.SkipUnchangedFrames(skipUnchanged);
  std::unique_ptr<engine::WindowEvents> events;
  if (window != nullptr) {
    events = std::make_unique<engine::WindowEvents>(engine, *window);
    events->RedrawInto(&backend);
  }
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
  int frames = 0;
  int presents = 0;
  for (int frame = 1; run.frames < 0 || frame <= run.frames; ++frame) {
    const double start = Now();
    float seconds = run.fixedFrameTime ? kFixedFrameSeconds : static_cast<float>(start - last);
    last = start;
    if (run.frameSeconds) seconds = run.frameSeconds(engine, seconds);
    engine.Frame(seconds);
    ++frames;
    if (run.afterFrame) run.afterFrame(engine, window, frame);
    const bool lastFrame = engine.QuitRequested() || frame == run.frames;
    if (lastFrame && !run.screenshotPath.empty()) {
      ok = WriteScreenshot(*target, run.screenshotPath, log);
    }
    const bool present = !skipUnchanged || backend.LastFrame().drawn;
    if (present) {
      target->Present();
      ++presents;
    }
    if (lastFrame) break;
    if (window != nullptr) {
      const float sleep = pacer.SleepAfter(static_cast<float>(Now() - start),
                                           events != nullptr && events->Minimised(), present);
      if (sleep > 0.0f) std::this_thread::sleep_for(std::chrono::duration<float>(sleep));
    }
  }
  if (run.atEnd) run.atEnd(engine);
  log.Info("Frames: {} run, {} presented", frames, presents);
  return ok ? 0 : 1;
}

}  // namespace dribo::desktop
