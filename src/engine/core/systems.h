// The interfaces through which the frame loop reaches the engine's backends: input, physics,
// tweening and drawing. Each is optional; a headless engine without them still runs every other
// step. The modules above the core implement them, so the core never includes those modules.
#pragma once

namespace engine {

class InputSystem {
 public:
  virtual ~InputSystem() = default;
  /// Gathers this frame's input (first step of the frame).
  virtual void Poll() = 0;
};

class PhysicsSystem {
 public:
  virtual ~PhysicsSystem() = default;
  /// Advances the world by `seconds` of game time, then delivers the contacts of the step.
  virtual void Step(float seconds) = 0;
};

class TweenSystem {
 public:
  virtual ~TweenSystem() = default;
  /// Advances every playing tween by `gameSeconds` (scaled) or `realSeconds` (real-time ones).
  virtual void Update(float gameSeconds, float realSeconds) = 0;
};

class RenderSystem {
 public:
  virtual ~RenderSystem() = default;
  /// Draws the scene as it stands after the frame's updates.
  virtual void Draw() = 0;
};

}  // namespace engine
