// ShootLine: the aiming guide at the launcher. It turns towards the pointer and stretches as the
// pointer goes further down the field.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace dribo {

/// The aiming guide; it sits on the guide's own node.
class ShootLine : public engine::Component {
 public:
  /// The guide (this component's node): its z rotation is the aim.
  engine::Ref<engine::Node> line;
  /// The row of dots; its uniform scale is the guide's length.
  engine::Ref<engine::Node> balls;

  /// Shows the guide and aims it at the pointer at `worldPos` (world units).
  void OnTouchMove(engine::Vec3 worldPos);
  /// Turns the guide to `rot` degrees (0 along +x, counter-clockwise) and scales the dots by the
  /// pointer's world y `height`: 1 at y = -0.2 and above, 0.5 more per world unit lower, 3.5 at
  /// most.
  void UpdateEmitter(float rot, float height);
  /// Shows or hides the guide's node.
  void ShowLine();
  void HideLine();

 private:
  static engine::Vec2 GetVector(engine::Vec3 pos);
};

}  // namespace dribo
