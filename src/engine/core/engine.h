// Engine: the composition root of the runtime and its frame loop. It owns the log, time, screen,
// scene, tweening library and routines, and the optional input, physics and drawing backends.
// One engine runs on one thread; tests make as many as they like.
#pragma once

#include <memory>

#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/systems.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/platform/screen.h"

namespace engine {

class TweenLibrary;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& GetLog() { return log_; }
  Time& GetTime() { return time_; }
  Screen& GetScreen() { return screen_; }
  Scene& GetScene() { return *scene_; }
  TweenLibrary& Tweens() { return *tweens_; }
  RoutineRunner& Routines() { return *routines_; }

  void SetInput(std::unique_ptr<InputSystem> input);
  void SetPhysics(std::unique_ptr<PhysicsSystem> physics);
  void SetRenderer(std::unique_ptr<RenderSystem> renderer);
  InputSystem* Input() const { return input_.get(); }
  PhysicsSystem* Physics() const { return physics_.get(); }
  RenderSystem* Renderer() const { return renderer_.get(); }

  /// Runs one frame that took `realSeconds` of real time (capped by Time::kMaximumDeltaTime).
  void Frame(float realSeconds);

  /// Tells every active component that the app gained or lost focus / was paused or resumed.
  void SetFocus(bool focused);
  void SetPaused(bool paused);

  /// Asks the host program to end its loop after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  Log log_;
  Time time_;
  Screen screen_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<TweenLibrary> tweens_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<RenderSystem> renderer_;
  bool quitRequested_ = false;
};

}  // namespace engine
