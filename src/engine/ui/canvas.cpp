#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f ||
      referenceResolution.y <= 0.0f) {
    return 1.0f;
  }
  const float byWidth = std::log2(screen.x / referenceResolution.x);
  const float byHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Lerp(byWidth, byHeight, matchWidthOrHeight));
}

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = GetNode().GetComponent<CanvasScaler>();
  if (scaler == nullptr) return 1.0f;
  const Screen& screen = GetEngine().GetScreen();
  return scaler->ScaleFactorFor(
      {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
}

Rect Canvas::CanvasRect() const {
  const Screen& screen = GetEngine().GetScreen();
  const float scale = ScaleFactor();
  return {0.0f, 0.0f, static_cast<float>(screen.Width()) / scale,
          static_cast<float>(screen.Height()) / scale};
}

}  // namespace engine
