// AutoBoxCollisionSize: keeps the box collider on its node as large as the node's layout
// rectangle, at start and whenever the rectangle changes (within one frame).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class BoxCollider2D;
class RectTransform;
}  // namespace engine

namespace dribo {

class AutoBoxCollisionSize : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  void Fit();

  engine::Ref<engine::BoxCollider2D> b2d;
  engine::Ref<engine::RectTransform> rect;
};

}  // namespace dribo
