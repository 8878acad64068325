#include "engine/core/engine.h"

namespace engine {

Engine::Engine()
    : time_(log_),
      screen_(log_),
      scene_(std::make_unique<Scene>(*this)),
      routines_(std::make_unique<RoutineRunner>(time_, log_)) {}

Engine::~Engine() {
  // Backends and routines may refer to scene objects; they go first, then the scene, then the
  // extensions (newest first), which components may still call while they are destroyed.
  renderer_ = nullptr;
  tweens_ = nullptr;
  physics_ = nullptr;
  input_ = nullptr;
  ownedRenderer_.reset();
  ownedPhysics_.reset();
  ownedInput_.reset();
  routines_.reset();
  scene_.reset();
  while (!extensions_.empty()) extensions_.pop_back();
}

void Engine::SetInput(std::unique_ptr<InputSystem> input) {
  ownedInput_ = std::move(input);
  input_ = ownedInput_.get();
}
void Engine::SetPhysics(std::unique_ptr<PhysicsSystem> physics) {
  ownedPhysics_ = std::move(physics);
  physics_ = ownedPhysics_.get();
}
void Engine::SetRenderer(std::unique_ptr<RenderSystem> renderer) {
  ownedRenderer_ = std::move(renderer);
  renderer_ = ownedRenderer_.get();
}
void Engine::AttachInput(InputSystem* input) {
  input_ = input;
}
void Engine::AttachPhysics(PhysicsSystem* physics) {
  physics_ = physics;
}
void Engine::AttachRenderer(RenderSystem* renderer) {
  renderer_ = renderer;
}
void Engine::AttachTweens(TweenSystem* tweens) {
  tweens_ = tweens;
}

// The order of one frame:
//   0. on the first frame, the deferred creation steps of the scene built before play (they count
//      as part of this frame; a time scale they set applies to it already);
//   1. input;
//   2. Start of components that have not had theirs;
//   3. zero or more physics steps of 0.02 s game time, each: FixedUpdate, the physics world step,
//      then contact and trigger calls (inside the physics backend);
//   4. Start again, for components made meanwhile;
//   5. Update;
//   6. tweens (the attached tweening system, when there is one);
//   7. timed routines;
//   8. LateUpdate (the application object runs its posted tasks here);
//   9. drawing (a window's backend builds the frame's triangles and draws them only when they,
//      the background or the atlas differ from the last drawn frame, or the window was exposed
//      or resized; the host presents drawn frames only, so an idle screen costs no rasteriser);
//  10. end-of-frame destruction.
void Engine::Frame(float realSeconds) {
  Scene& scene = *scene_;
  time_.BeginFrame(realSeconds);
  scene.BeginPlay();
  const int physicsSteps = time_.AdvanceGameTime();

  if (input_) scene.Guard([&] { input_->Poll(); });
  scene.RunStarts();

  for (int i = 0; i < physicsSteps; ++i) {
    time_.inFixedStep_ = true;
    scene.RunFixedUpdates();
    if (physics_) scene.Guard([&] { physics_->Step(Time::kFixedDeltaTime); });
    time_.inFixedStep_ = false;
  }

  scene.RunStarts();
  scene.RunUpdates();
  if (tweens_) tweens_->Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
  routines_->Tick();
  scene.RunLateUpdates();
  if (renderer_) scene.Guard([&] { renderer_->Draw(); });
  scene.FlushDestroyed();
}

void Engine::SetFocus(bool focused) {
  scene_->BroadcastFocus(focused);
}
void Engine::SetPaused(bool paused) {
  scene_->BroadcastPause(paused);
}

}  // namespace engine
