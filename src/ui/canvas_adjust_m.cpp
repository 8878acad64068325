/*
 * Compares height / width of the screen and of the scaler's reference. With a 720x1280 reference
 * (1.78), a 1080x2400 screen (2.22) gives match 0, width; an equal or smaller ratio gives 1,
 * height.
 */
#include "ui/canvas_adjust_m.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"

namespace dribo {

void CanvasAdjustM::Start() {
  auto* scaler = GetNode().GetComponent<engine::CanvasScaler>();
  if (scaler == nullptr) return;
  const engine::Screen& screen = GetEngine().GetScreen();
  const float screenAspect =
      static_cast<float>(screen.Height()) / static_cast<float>(screen.Width());
  const float referenceAspect = scaler->referenceResolution.y / scaler->referenceResolution.x;
  scaler->matchWidthOrHeight = screenAspect > referenceAspect ? 0.0f : 1.0f;
}

}  // namespace dribo
