// Canvas and CanvasScaler: the root of a screen-space UI tree. The canvas covers the whole screen;
// its scaler picks how many screen pixels one canvas unit is, from a reference resolution and a
// width-or-height match (0 scales by width, 1 by height, between them a logarithmic blend).
// Canvases draw above the world, in ascending sort order.
// Needs: the engine's screen size.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  /// The resolution the layout was made for, in canvas units.
  Vec2 referenceResolution{720.0f, 1280.0f};
  /// 0 = match the width, 1 = match the height.
  float matchWidthOrHeight = 0.0f;

  /// Screen pixels per canvas unit for a screen of `screen` pixels (1 for a degenerate input).
  float ScaleFactorFor(Vec2 screen) const;
};

class Canvas : public Component {
 public:
  /// Canvases with a higher order draw later (on top) and are hit-tested first.
  int sortingOrder = 0;

  /// Screen pixels per canvas unit: the scaler's on the same node, else 1.
  float ScaleFactor() const;
  /// The canvas's own rectangle in canvas units, origin at the lower left of the screen.
  Rect CanvasRect() const;
};

}  // namespace engine
