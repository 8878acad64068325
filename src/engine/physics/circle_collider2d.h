// CircleCollider2D: a circle around the node's origin (plus the offset). Under a non-uniform
// scale the circle takes the larger of the two axis scales.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CircleCollider2D final : public Collider {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : radius_(radius > 0.0f ? radius : 0.5f) {}

  /// Radius in the node's local units; must be above 0.
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  ColliderShape Shape() const override;

 private:
  float radius_;
};

}  // namespace engine
