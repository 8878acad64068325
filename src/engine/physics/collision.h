// What the physics world tells components about a contact (Component::OnCollisionEnter and
// OnCollisionStay) and what a ray query finds. The pointers stay valid until the end of the frame
// (objects are freed only then); hold a Ref<T> to keep one longer.
#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Node;
class Rigidbody2D;

namespace physics_detail {
struct ContactPoints;
}

struct Collision {
  /// The other collider, its node, and its body (nullptr when the other collider is static).
  Collider* collider = nullptr;
  Node* node = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  /// The receiving side's own collider (its node may differ from the receiver's when the
  /// collider sits below a Rigidbody2D's node).
  Collider* thisCollider = nullptr;
  /// The other body's velocity minus this one's, world units per second, when the event arose
  /// (for an enter: just before the contact was solved).
  Vec2 relativeVelocity;

  Collision() = default;
  /// A copy holds the points themselves (a stay's are read from its contact first), so it may be
  /// kept after the handler returns.
  Collision(const Collision& other);
  Collision& operator=(const Collision& other);

  /// World contact points, 0 to 2 of them. An enter's are taken when the contact begins; a
  /// stay's are read from the contact when first asked for (most handlers never ask), and are
  /// none when an earlier handler of the same step already parted the pair.
  int ContactCount() const;
  /// Contact point `index` (0 or 1), world units; (0, 0) past ContactCount().
  Vec2 Point(int index) const;
  /// Unit contact normal, pointing from the other collider towards this one; (0, 0) with no
  /// points.
  Vec2 Normal() const;

  /// Set by the physics world: where the points come from, and whether to turn the normal round.
  void SetPending(const physics_detail::ContactPoints* source, bool flipNormal);

 private:
  void Settle() const;

  mutable const physics_detail::ContactPoints* pending_ = nullptr;
  mutable bool flip_ = false;
  mutable int contactCount_ = 0;
  mutable std::array<Vec2, 2> points_{};
  mutable Vec2 normal_;
};

struct RaycastHit2D {
  Collider* collider = nullptr;
  /// Where the ray meets the collider's surface, and the surface normal there.
  Vec2 point;
  Vec2 normal;
  /// From the ray's origin to `point`, world units.
  float distance = 0.0f;
};

}  // namespace engine
