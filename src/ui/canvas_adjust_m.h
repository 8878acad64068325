// CanvasAdjustM: picks, at start and whenever the screen changes size, whether the canvas scaler
// on its node scales by width or by height, so that screens taller than the scaler's reference
// keep the full layout width.
#pragma once

#include "ui/screen_adapter.h"

namespace dribo {

class CanvasAdjustM : public ScreenAdapter {
 public:
  /// Sets the scaler's width-or-height match for the current screen.
  void Adapt() override;
};

}  // namespace dribo
