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
#ifdef __EMSCRIPTEN__
  (void)log;
  return true;  // the page's canvas is always there
#else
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
#endif
}

}  // namespace

DrawingLoop::DrawingLoop(const DrawingRun& run, const SceneBuilder& build)
    : run_(run), engine_(std::make_unique<engine::Engine>()) {
  if (run_.onEngine) run_.onEngine(*engine_);
  engine::Log& log = engine_->GetLog();
  if (run_.offscreen) {
    target_ = engine::OffscreenTarget::Create(run_.width, run_.height, log);
  } else {
    if (!DisplayAvailable(log)) return;
    engine::WindowSettings settings;
    settings.width = run_.width;
    settings.height = run_.height;
    auto opened = engine::Window::Open(settings, log);
    window_ = opened.get();
    target_ = std::move(opened);
  }
  if (target_ == nullptr) return;

  const engine::PixelSize drawable = target_->DrawableSize();
  if (drawable.width >= 1 && drawable.height >= 1) {
    engine_->GetScreen().SetSize(drawable.width, drawable.height);
  }
  backend_ = std::make_unique<engine::RenderBackend>(*engine_, target_->Sdl(), run_.fonts);
  // A window keeps showing its last presented frame: frames that change nothing drawn are neither
  // drawn nor presented. A screenshot reads the frame drawn last, so those runs draw every frame.
  skipUnchanged_ = window_ != nullptr && run_.screenshotPath.empty();
  backend_->SkipUnchangedFrames(skipUnchanged_);
  if (window_ != nullptr) {
    events_ = std::make_unique<engine::WindowEvents>(*engine_, *window_);
    events_->RedrawInto(backend_.get());
    events_->SetWatchOnly(run_.watchOnly);
  }
  // A player's window plays sound; screenshots and offscreen runs stay silent. The device opens
  // before the scene loads its clips, so they are decoded for it.
  // A replay stays silent too: the part skipped before what is watched would sound all at once.
  if (window_ != nullptr && run_.screenshotPath.empty() && !run_.watchOnly) {
    engine_->Get<engine::Audio>().OpenDevice();
  }

  build(*engine_);

  pacer_ = std::make_unique<engine::FramePacer>(window_ != nullptr && window_->VsyncOn());
  last_ = Now();
}

DrawingLoop::~DrawingLoop() = default;

bool DrawingLoop::Step(bool draw) {
  if (over_ || target_ == nullptr) return false;
  ++frame_;
  frameStart_ = Now();
  float seconds =
      run_.fixedFrameTime ? kFixedFrameSeconds : static_cast<float>(frameStart_ - last_);
  last_ = frameStart_;
  if (run_.frameSeconds) seconds = run_.frameSeconds(*engine_, seconds);
  // A frame nobody sees is not drawn: the renderer sits it out.
  if (!draw) engine_->AttachRenderer(nullptr);
  engine_->Frame(seconds);
  if (!draw) engine_->AttachRenderer(backend_.get());
  if (run_.afterFrame) run_.afterFrame(*engine_, window_, frame_);
  over_ = engine_->QuitRequested() || frame_ == run_.frames;
  if (over_ && !run_.screenshotPath.empty()) {
    ok_ = WriteScreenshot(*target_, run_.screenshotPath, engine_->GetLog());
  }
  presented_ = draw && (!skipUnchanged_ || backend_->LastFrame().drawn);
  if (presented_) {
    target_->Present();
    ++presents_;
  }
  if (over_) End();
  return !over_;
}

void DrawingLoop::End() {
  if (run_.atEnd) run_.atEnd(*engine_);
  engine_->GetLog().Info("Frames: {} run, {} presented", frame_, presents_);
}

float DrawingLoop::SleepSeconds() {
  if (window_ == nullptr) return 0.0f;
  return pacer_->SleepAfter(static_cast<float>(Now() - frameStart_),
                            events_ != nullptr && events_->Minimised(), presented_);
}

int RunDrawing(const DrawingRun& run, const SceneBuilder& build) {
  DrawingLoop loop(run, build);
  while (loop.Step()) {
    const float sleep = loop.SleepSeconds();
    if (sleep > 0.0f) std::this_thread::sleep_for(std::chrono::duration<float>(sleep));
  }
  return loop.ExitCode();
}

}  // namespace dribo::desktop
