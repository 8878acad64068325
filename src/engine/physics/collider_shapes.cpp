// The three collider shapes: their settings and the shape each hands to the world.
#include <cmath>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  // The negated comparison also refuses NaN, which fails every comparison; isfinite then stops
  // infinity.
  if (!(radius > 0.0f) || !std::isfinite(radius)) {
    Refuse("radius", radius);
    return;
  }
  // An unchanged radius returns here, which spares the world a rebuild.
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

ColliderShape CircleCollider2D::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::kCircle;
  shape.radius = radius_;
  return shape;
}

void BoxCollider2D::SetSize(Vec2 size) {
  // Zero passes here, unlike for a circle's radius.
  if (!(size.x >= 0.0f) || !(size.y >= 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
    // Reports the first bad side: (2, -1) logs height -1, while (-3, -1) logs width -3.
    Refuse(size.x >= 0.0f && std::isfinite(size.x) ? "height" : "width",
           size.x >= 0.0f && std::isfinite(size.x) ? size.y : size.x);
    return;
  }
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider2D::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::kBox;
  shape.size = size_;
  return shape;
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::make_shared<const std::vector<Vec2>>(std::move(points));
  ShapeChanged();
}

ColliderShape PolygonCollider2D::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::kPolygon;
  // The shape only borrows the list that points_ holds, so the pointer must not be kept past a
  // later SetPoints.
  shape.points = points_.get();
  return shape;
}

}  // namespace engine
