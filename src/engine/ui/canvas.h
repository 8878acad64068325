// Canvas and CanvasScaler: the root of a screen-space UI tree. The canvas covers the whole screen;
// its scaler picks how many screen pixels one canvas unit is, from a reference resolution and a
// width-or-height match (0 scales by width, 1 by height, between them a logarithmic blend).
// Canvases draw above the world, in ascending sort order; of equal orders the one later in the
// scene's depth-first order draws on top. A canvas below another canvas's node is a canvas of its
// own (its rectangles lay out from the screen, not from the outer canvas).
// Needs: the engine's screen size.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  /// The resolution the layout was made for, in canvas units.
  Vec2 referenceResolution{720.0f, 1280.0f};
  /// 0 = match the width, 1 = match the height; values outside [0, 1] count as the nearer end.
  float matchWidthOrHeight = 0.0f;

  /// Screen pixels per canvas unit for a screen of `screen` pixels (1 for a degenerate input).
  float ScaleFactorFor(Vec2 screen) const;
  /// The canvas size in canvas units for a screen of `screen` pixels. The matched side is exactly
  /// the reference's (the division is done in double precision).
  Vec2 CanvasSizeFor(Vec2 screen) const;
};

class Canvas : public Component {
 public:
  /// Canvases with a higher order draw later (on top) and are hit-tested first.
  int sortingOrder = 0;

  /// Screen pixels per canvas unit: the scaler's on the same node, else 1.
  float ScaleFactor() const;
  /// The canvas's own rectangle in canvas units, origin at the lower left of the screen.
  Rect CanvasRect() const;

  // Active, enabled canvases are listed for CanvasesInDrawOrder.
  void OnEnable() override;
  void OnDisable() override;
};

namespace ui {

/// Every canvas of the live scene that is active and enabled, in drawing order (bottom first):
/// ascending sortingOrder, equal orders in depth-first scene order. `out` is cleared first; with
/// room kept in `out` between calls, this allocates nothing.
void CanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& out);

/// True when `a` comes before `b` in the scene's depth-first order (a parent before its children,
/// earlier siblings before later ones and their subtrees).
bool BeforeInSceneOrder(const Node& a, const Node& b);

}  // namespace ui

}  // namespace engine
