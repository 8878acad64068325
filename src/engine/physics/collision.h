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

struct Collision {
  /// The other collider, its node, and its body (nullptr when the other collider is static).
  Collider* collider = nullptr;
  Node* node = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  /// The receiving side's own collider (its node may differ from the receiver's when the
  /// collider sits below a Rigidbody2D's node).
  Collider* thisCollider = nullptr;
  /// World contact points, `contactCount` of them (0 to 2).
  int contactCount = 0;
  std::array<Vec2, 2> points{};
  /// Unit contact normal, pointing from the other collider towards this one.
  Vec2 normal;
  /// The other body's velocity minus this one's, world units per second, when the event arose
  /// (for an enter: just before the contact was solved).
  Vec2 relativeVelocity;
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
