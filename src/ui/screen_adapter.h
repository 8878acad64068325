// ScreenAdapter: the base of the components that fit the layout to the screen's size and shape.
// Each adapts when it first becomes active and again whenever the application object sees the
// screen change size (a window resized, a phone turned), so a resized window keeps the whole
// field and the user interface in place.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Scene;
}

namespace dribo {

class ScreenAdapter : public engine::Component {
 public:
  /// Fits this component's camera, canvas or collider to the screen's current size.
  virtual void Adapt() = 0;
  /// The first adaptation, before the first frame.
  void Start() override { Adapt(); }

  /// Adapts every adapter in `scene`, active or not, in scene order.
  static void AdaptAll(engine::Scene& scene);
};

}  // namespace dribo
