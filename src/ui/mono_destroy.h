// MonoDestroy: hides and destroys its node `time` seconds of game time after the node first
// becomes active (frozen while the time scale is 0). Nothing cancels it except destroying the
// node earlier; a node that never becomes active is never destroyed by it.
#pragma once

#include "engine/core/component.h"

namespace dribo {

class MonoDestroy final : public engine::Component {
 public:
  /// Seconds of game time from the node's first activation to its destruction. Scene data.
  float time = 1.0f;

  void Start() override;
};

}  // namespace dribo
