// Collider: the base of the shapes of the physics world (CircleCollider2D, BoxCollider2D,
// PolygonCollider2D). A collider belongs to the nearest Rigidbody2D on its node or above it when
// it becomes active, or else it is a static body of its own at its node. Its shape follows the
// node's position, rotation and lossy scale. A trigger collider does not collide: it reports
// OnTriggerEnter once per new overlap instead. Its layer is its node's Node::Layer().
//
// The shape exists while the component is live and enabled and its node active (deactivating the
// node takes it out of the world at once); copies keep the settings and get shapes of their own.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

namespace physics_detail {
struct ColliderRecord;
class WorldImpl;
}  // namespace physics_detail

/// A collider's shape in its node's local space, before the offset and the node's scale, for the
/// world to build.
struct ColliderShape {
  enum class Kind : unsigned char { kCircle, kBox, kPolygon };
  Kind kind = Kind::kCircle;
  float radius = 0.0f;                        // circle, around the origin
  Vec2 size;                                  // box, centred on the origin: full width and height
  const std::vector<Vec2>* points = nullptr;  // polygon, in order around it
};

class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger reports overlaps and does not collide.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);

  /// The material shared with other colliders; nullptr uses bounciness 0 and friction 0.4.
  const SharedPhysicsMaterial& SharedMaterial() const { return material_; }
  void SetSharedMaterial(SharedPhysicsMaterial material);

  /// Shift of the shape from the node's origin, in the node's local units.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  /// The body this collider belongs to, or nullptr when it is static or not simulated.
  Rigidbody2D* AttachedRigidbody() const;
  /// True while the collider has a shape in the world.
  bool IsSimulated() const;
  /// True when the world point lies inside the shape (false while not simulated).
  bool OverlapPoint(Vec2 point) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  Collider(const Collider& other);

  /// The shape to build; called when the collider is (re)built, never per step.
  virtual ColliderShape Shape() const = 0;
  /// Subclasses call this after changing their shape: the world rebuilds it at once.
  void ShapeChanged();
  /// Logs a refused setting as a warning (shape setters use it).
  void Refuse(const char* setting, float value) const;

 private:
  friend class physics_detail::WorldImpl;

  SharedPhysicsMaterial material_;
  Vec2 offset_;
  bool trigger_ = false;
  physics_detail::ColliderRecord* record_ = nullptr;  // owned by the world; null without a shape
  PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
