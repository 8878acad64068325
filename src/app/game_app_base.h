// GameAppBase: the reusable base of the application object. It runs tasks posted from any thread
// on the main thread after every frame, runs delayed tasks on the tweening library's clock,
// watches the screen size and asks the host to end the game.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/inline_function.h"
#include "engine/core/routine.h"

namespace dribo {

class GameAppBase : public engine::Component {
 public:
  using Task = std::function<void()>;

  /// Queues `runnable` to run on the main thread after this frame's (or the next frame's)
  /// updates. Callable from any thread.
  void Post(Task runnable);

  /// Runs `run` after `delay` seconds: of game time (frozen while the time scale is 0), or of
  /// real time when `update` is true. Main thread only. Captures of up to six pointers are kept
  /// without allocating.
  void PostDelayed(float delay, engine::InlineFunction<void()> run, bool update = false);

  /// The last screen size seen, in pixels (width, height).
  std::pair<std::int32_t, std::int32_t> GetResolution() const { return resolution; }

  /// Cancels any toast on screen, then asks the host to exit; the host decides what follows.
  void ExitGame();

  /// The routine started when the screen size changes; the base one waits a frame, then adapts
  /// every camera and canvas adapter of the scene to the new size.
  virtual engine::Routine OnOrientationChange();

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 protected:
  std::pair<std::int32_t, std::int32_t> resolution{0, 0};

 private:
  void StoreResolution();

  std::mutex _lock;
  std::vector<Task> _run;       // guarded by _lock
  std::vector<Task> _executed;  // main thread only: the batch of the last late-frame step
};

}  // namespace dribo
