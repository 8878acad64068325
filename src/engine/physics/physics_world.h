// PhysicsWorld: the engine's 2D physics (Box2D underneath), an engine extension reached with
// engine.Get<PhysicsWorld>(). While it exists it is the frame loop's physics system: every step it
//   1. mirrors into the bodies what code did to their nodes since the last step (a moved static
//      or dynamic body jumps there, a moved kinematic body travels there during the step and
//      pushes what is in its way), and notices material, layer and scale changes;
//   2. advances the simulation;
//   3. writes the moving bodies' positions and rotations back to their nodes;
//   4. delivers the step's contact events to the enabled components of both nodes, in this
//      order: enters and trigger enters as they arose, then one stay per touching pair. The step
//      a contact begins in gives it an enter and no stay; every later step while it touches gives
//      a stay (none while both bodies sleep, and none when neither node, nor its body's node,
//      holds any component but colliders and the body). Trigger overlaps give one enter and
//      nothing else.
// Handlers may create, destroy and deactivate nodes, move them and change bodies: an event whose
// collider was removed or deactivated meanwhile is dropped, and components of a node whose
// destruction is pending get no further events. A failure thrown by a handler is logged as an
// exception entry and the next handler runs.
//
// Layers: 32 (see physics_layers.h); every pair collides unless switched off here. Needs the engine
// (log, scene, frame loop).
#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "engine/core/extension.h"
#include "engine/core/math.h"
#include "engine/core/systems.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_layers.h"

namespace engine {

class Engine;
class Collider;

namespace physics_detail {
class WorldImpl;
}  // namespace physics_detail

class PhysicsWorld final : public EngineExtension, public PhysicsSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  /// World units per second squared; default (0, -9.81).
  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  /// One step of `seconds` of game time (the frame loop calls it every 0.02 s, after FixedUpdate).
  void Step(float seconds) override;

  /// Switches collisions between layers `a` and `b` off (`ignore`) or back on, at once: touching
  /// pairs of those layers stop colliding and stop getting stays from the next step on, and
  /// collide again after they are switched back on. Layers outside 0 to 31 are refused (logged).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// True when collisions between `a` and `b` are switched off (false for bad layers).
  bool GetIgnoreLayerCollision(int a, int b) const;

  /// The collider containing the world point whose layer is in `layerMask` (triggers included),
  /// the one with the lowest node z when several do; nullptr when none.
  Collider* OverlapPoint(Vec2 point, LayerMask layerMask = kAllLayers) const;

  /// The first collider hit by the ray from `origin` along `direction` (any length) within
  /// `distance` world units, on the layers of `layerMask`, triggers included. Colliders that
  /// contain the origin are not hit. Empty when nothing is hit or the direction is zero (logged).
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction,
                                      float distance = std::numeric_limits<float>::infinity(),
                                      LayerMask layerMask = kAllLayers) const;

  /// Bodies in the world (each Rigidbody2D and each collider without one), for checks and tools.
  int BodyCount() const;
  /// Steps run so far.
  int StepCount() const;

 private:
  friend class Rigidbody2D;
  friend class Collider;

  physics_detail::WorldImpl& Impl() { return *impl_; }

  Engine& engine_;
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace engine
