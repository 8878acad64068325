// BoxCollider2D: a rectangle centred on the node's origin (plus the offset), turned with the node.
// Its size may change at any time (layout code keeps it as large as a rectangle transform).
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider2D final : public Collider {
 public:
  explicit BoxCollider2D(Vec2 size = {1.0f, 1.0f}) : size_(size) {}

  /// Full width and height in the node's local units; negative or non-finite sizes are refused.
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  ColliderShape Shape() const override;

 private:
  Vec2 size_;
};

}  // namespace engine
