// AwakeTransparent: makes the image on its node fully transparent when it is created. Only the
// colour changes, so an image that is a touch target stays one.
#pragma once

#include "engine/core/component.h"

namespace dribo {

class AwakeTransparent : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace dribo
