// CanvasAdjustM: picks once, at start, whether the canvas scaler on its node scales by width or by
// height, so that screens taller than the scaler's reference keep the full layout width.
#pragma once

#include "engine/core/component.h"

namespace dribo {

class CanvasAdjustM : public engine::Component {
 public:
  void Start() override;
};

}  // namespace dribo
