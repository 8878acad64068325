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

DrawingLoop::DrawingLoop(const DrawingRun& run, const SceneBuilder& build)
    : run_(run), engine_(std::make_unique<engine::Engine>()) {
  if (run_.onEngine) run_.onEngine(*engine_);
  engine::Log& log = engine_->GetLog();
  if (run_.offscreen) {
    target_ = engine::OffscreenTarget::Create(run_.width, run_.height, log);
  } else {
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
  if (window_ != nullptr) events_ = std::make_unique<engine::WindowEvents>(*engine_, *window_);
  // A player's window plays sound; screenshots and offscreen runs stay silent. The device opens
  // before the scene loads its clips, so they are decoded for it.
  if (window_ != nullptr && run_.screenshotPath.empty()) {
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
  const float seconds =
      run_.fixedFrameTime ? kFixedFrameSeconds : static_cast<float>(frameStart_ - last_);
  last_ = frameStart_;
  // A frame nobody sees is not drawn: the renderer sits it out.
  if (!draw) engine_->AttachRenderer(nullptr);
  engine_->Frame(seconds);
  if (!draw) engine_->AttachRenderer(backend_.get());
  if (run_.afterFrame) run_.afterFrame(*engine_, window_, frame_);
  over_ = engine_->QuitRequested() || frame_ == run_.frames;
  if (over_ && !run_.screenshotPath.empty()) {
    ok_ = WriteScreenshot(*target_, run_.screenshotPath, engine_->GetLog());
  }
  if (draw) target_->Present();
  return !over_;
}

float DrawingLoop::SleepSeconds() {
  if (window_ == nullptr) return 0.0f;
  return pacer_->SleepAfter(static_cast<float>(Now() - frameStart_),
                            events_ != nullptr && events_->Minimised());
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
