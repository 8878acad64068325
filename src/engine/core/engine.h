// Engine: the composition root of the runtime and its frame loop. It owns the log, time, screen,
// scene and routines, and reaches the optional input, physics, tweening and drawing backends
// through systems.h (the tweening library attaches itself when it is first made). One engine runs
// on one thread; tests make as many as they like.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/extension.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/systems.h"
#include "engine/core/time.h"

namespace engine {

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
  RoutineRunner& Routines() { return *routines_; }

  /// Backends the frame loop calls, owned by the engine (replaces any attached one).
  void SetInput(std::unique_ptr<InputSystem> input);
  void SetPhysics(std::unique_ptr<PhysicsSystem> physics);
  void SetRenderer(std::unique_ptr<RenderSystem> renderer);
  /// The same, not owned: the backend (usually an extension) outlives its attachment or detaches
  /// itself with nullptr.
  void AttachInput(InputSystem* input);
  void AttachPhysics(PhysicsSystem* physics);
  void AttachRenderer(RenderSystem* renderer);
  void AttachTweens(TweenSystem* tweens);
  InputSystem* Input() const { return input_; }
  PhysicsSystem* Physics() const { return physics_; }
  RenderSystem* Renderer() const { return renderer_; }
  TweenSystem* AttachedTweens() const { return tweens_; }

  /// The extension of type T, made on first use as T(Engine&). Lives as long as the engine.
  template <class T>
  T& Get();
  /// The extension of type T if it was made, else nullptr.
  template <class T>
  T* Find() const;

  /// Runs one frame that took `realSeconds` of real time (capped by Time::kMaximumDeltaTime).
  void Frame(float realSeconds);

  /// Tells every active component that the app gained or lost focus / was paused or resumed.
  void SetFocus(bool focused);
  void SetPaused(bool paused);

  /// Asks the host program to end its loop after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  // Declared first so that it is destroyed last (see ~Engine for the order of the rest).
  std::vector<std::pair<const void*, std::unique_ptr<EngineExtension>>> extensions_;
  Log log_;
  Time time_;
  Screen screen_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<InputSystem> ownedInput_;
  std::unique_ptr<PhysicsSystem> ownedPhysics_;
  std::unique_ptr<RenderSystem> ownedRenderer_;
  InputSystem* input_ = nullptr;
  PhysicsSystem* physics_ = nullptr;
  RenderSystem* renderer_ = nullptr;
  TweenSystem* tweens_ = nullptr;
  bool quitRequested_ = false;
};

template <class T>
T* Engine::Find() const {
  const void* key = &detail::ExtensionKey<T>::tag;
  for (const auto& [k, extension] : extensions_) {
    if (k == key) return static_cast<T*>(extension.get());
  }
  return nullptr;
}

template <class T>
T& Engine::Get() {
  static_assert(std::is_base_of_v<EngineExtension, T>, "T must derive from EngineExtension");
  if (T* found = Find<T>()) return *found;
  auto made = std::make_unique<T>(*this);
  T& result = *made;
  extensions_.emplace_back(&detail::ExtensionKey<T>::tag, std::move(made));
  return result;
}

}  // namespace engine
