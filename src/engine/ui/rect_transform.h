// RectTransform: the rectangle of a UI node under a canvas. Anchors are fractions of the parent's
// rectangle, the pivot a fraction of its own; the node's local position (x, y) is the offset of the
// pivot from its anchor reference point, and the node's local scale scales the rectangle and its
// children about the pivot. Sizes are canvas units. A node under a canvas without a RectTransform
// counts as a zero-sized rectangle centred on its position.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  /// Size added to the anchored span, in canvas units (the whole size when the anchors meet).
  Vec2 sizeDelta{100.0f, 100.0f};

  /// Unscaled size in canvas units: the parent's anchored span plus sizeDelta.
  Vec2 Size() const;
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }

  /// The canvas this rectangle lies in (nearest canvas at or above its node), or nullptr.
  Canvas* GetCanvas() const;
  /// The rectangle in canvas units (with every scale above it applied); empty when not under a
  /// canvas.
  Rect CanvasRect() const;
  /// The rectangle in screen pixels, origin lower left; empty when not under a canvas.
  Rect ScreenRect() const;
};

namespace ui {

/// Where a node of a canvas tree sits: the canvas-space point of its pivot, the total scale from
/// the canvas down to it, and its unscaled rectangle relative to its pivot.
struct RectPlacement {
  Canvas* canvas = nullptr;
  Vec2 pivotPoint;  // canvas units
  Vec2 scale{1.0f, 1.0f};
  Rect local;  // relative to the pivot, unscaled
};

/// The placement of `node` in its canvas (canvas == nullptr when there is none).
RectPlacement PlaceInCanvas(const Node& node);

/// The placement of a canvas's own node: the whole canvas rectangle, pivot at its centre.
RectPlacement PlaceCanvasRoot(Canvas& canvas);

/// The placement of `child` from its parent's placement, for walks down a canvas tree that place
/// every node once. `child` must not carry a canvas of its own (that starts a new placement).
RectPlacement PlaceChild(const RectPlacement& parent, const Node& child);
/// The same with the child's RectTransform already found (nullptr: it has none).
RectPlacement PlaceChild(const RectPlacement& parent, const Node& child, const RectTransform* rect);

/// The placed rectangle in canvas units with the scales applied (positive width and height).
Rect CanvasRectOf(const RectPlacement& placement);
/// The same in screen pixels, origin lower left; empty when the placement has no canvas.
Rect ScreenRectOf(const RectPlacement& placement);
/// The same with the canvas's scale factor already known (walks of one canvas ask it once).
Rect ScreenRectOf(const RectPlacement& placement, float scaleFactor);

}  // namespace ui

}  // namespace engine
