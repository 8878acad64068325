// RectTransform: the rectangle of a UI node: anchors and pivot (fractions of the parent's rectangle
// and of its own) and the size, in canvas units. Layout against the parent comes with the canvas.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  /// Size added to the anchored span, in canvas units (the whole size when the anchors meet).
  Vec2 sizeDelta{100.0f, 100.0f};

  /// Width and height of the rectangle when the anchors meet (no stretching parent).
  float Width() const { return sizeDelta.x; }
  float Height() const { return sizeDelta.y; }
};

}  // namespace engine
