/*
 * Computes where UI nodes sit by handing placements down from a canvas. PlaceInCanvas climbs the
 * parents to the nearest canvas, and PlaceChild is then applied level by level as the recursion
 * unwinds. Nothing is cached here, so each size or rectangle query on a RectTransform repeats the
 * climb. A placement with a null canvas means that none was found: the placing functions pass it
 * on and the rectangle functions turn it into an empty Rect.
 */
#include "engine/ui/rect_transform.h"

#include <utility>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace ui {

RectPlacement PlaceCanvasRoot(Canvas& canvas) {
  const Rect r = canvas.CanvasRect();
  return {
      &canvas, r.Center(), {1.0f, 1.0f}, {-r.width * 0.5f, -r.height * 0.5f, r.width, r.height}};
}

RectPlacement PlaceChild(const RectPlacement& parent, const Node& child) {
  if (parent.canvas == nullptr) return {};
  return PlaceChild(parent, child, child.GetComponent<RectTransform>());
}

RectPlacement PlaceChild(const RectPlacement& parent, const Node& child, const RectTransform* rt) {
  if (parent.canvas == nullptr) return {};
  const Vec2 anchorMin = rt ? rt->anchorMin : Vec2{0.5f, 0.5f};
  const Vec2 anchorMax = rt ? rt->anchorMax : Vec2{0.5f, 0.5f};
  const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  const Vec2 sizeDelta = rt ? rt->sizeDelta : Vec2{};

  // Anchor area and reference point in the parent's unscaled local frame.
  const Vec2 pMin = parent.local.Min();
  const Vec2 pSize{parent.local.width, parent.local.height};
  const Vec2 areaMin{pMin.x + pSize.x * anchorMin.x, pMin.y + pSize.y * anchorMin.y};
  const Vec2 areaMax{pMin.x + pSize.x * anchorMax.x, pMin.y + pSize.y * anchorMax.y};
  // With a parent 200 wide, anchors at 0.25 and 0.75 span 100, and a sizeDelta of 10 makes the
  // width 110. A negative sizeDelta insets the rectangle instead.
  const Vec2 size{areaMax.x - areaMin.x + sizeDelta.x, areaMax.y - areaMin.y + sizeDelta.y};
  const Vec3 offset = child.LocalPosition();
  const Vec2 pivotInParent{Lerp(areaMin.x, areaMax.x, pivot.x) + offset.x,
                           Lerp(areaMin.y, areaMax.y, pivot.y) + offset.y};

  const Vec3 own = child.LocalScale();
  RectPlacement placed;
  placed.canvas = parent.canvas;
  // Only the parent's scale moves the pivot. The node's own scale enters through placed.scale, so
  // scaling a node leaves its pivot in place.
  placed.pivotPoint = {parent.pivotPoint.x + parent.scale.x * pivotInParent.x,
                       parent.pivotPoint.y + parent.scale.y * pivotInParent.y};
  placed.scale = {parent.scale.x * own.x, parent.scale.y * own.y};
  // The origin is the pivot: a width of 100 with pivot 0.25 runs from -25 to 75.
  placed.local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  return placed;
}

RectPlacement PlaceInCanvas(const Node& node) {
  // The node's own canvas is tested before its parent, so a nested canvas starts afresh and
  // ignores the placement above it.
  if (Canvas* canvas = node.GetComponent<Canvas>()) return PlaceCanvasRoot(*canvas);
  const Node* parentNode = node.Parent();
  if (parentNode == nullptr) return {};
  return PlaceChild(PlaceInCanvas(*parentNode), node);
}

Rect CanvasRectOf(const RectPlacement& p) {
  if (p.canvas == nullptr) return {};
  // Negative scales mirror the rectangle; keep the width and height positive.
  float x0 = p.pivotPoint.x + p.scale.x * p.local.x;
  float x1 = p.pivotPoint.x + p.scale.x * (p.local.x + p.local.width);
  float y0 = p.pivotPoint.y + p.scale.y * p.local.y;
  float y1 = p.pivotPoint.y + p.scale.y * (p.local.y + p.local.height);
  // With the pivot at 50, scale -1 and a local span of -10 to 20, the ends come out as 60 and 30
  // and have to be swapped.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect ScreenRectOf(const RectPlacement& p) {
  if (p.canvas == nullptr) return {};
  return ScreenRectOf(p, p.canvas->ScaleFactor());
}

Rect ScreenRectOf(const RectPlacement& p, float s) {
  if (p.canvas == nullptr) return {};
  const Rect r = CanvasRectOf(p);
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

}  // namespace ui

Vec2 RectTransform::Size() const {
  const ui::RectPlacement p = ui::PlaceInCanvas(GetNode());
  if (p.canvas != nullptr) return {p.local.width, p.local.height};
  // Without a canvas there is no parent rectangle to take an anchored span from, so sizeDelta
  // alone is the answer.
  return sizeDelta;
}

Canvas* RectTransform::GetCanvas() const {
  return ui::PlaceInCanvas(GetNode()).canvas;
}

Rect RectTransform::CanvasRect() const {
  return ui::CanvasRectOf(ui::PlaceInCanvas(GetNode()));
}

Rect RectTransform::ScreenRect() const {
  return ui::ScreenRectOf(ui::PlaceInCanvas(GetNode()));
}

}  // namespace engine
