// PolygonCollider2D: a simple polygon (points in order around it, either direction, in the node's
// local units). Convex polygons of up to 8 points are one shape; others are cut into pieces that
// still report as one collider (one enter per contact with another collider). Copies share their
// original's outline until either is given new points, so copying a collider allocates nothing.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class PolygonCollider2D final : public Collider {
 public:
  explicit PolygonCollider2D(std::vector<Vec2> points = {})
      : points_(std::make_shared<const std::vector<Vec2>>(std::move(points))) {}

  const std::vector<Vec2>& Points() const { return *points_; }
  /// Fewer than 3 points, or a polygon without area, leaves the collider without a shape (logged).
  void SetPoints(std::vector<Vec2> points);

 protected:
  ColliderShape Shape() const override;

 private:
  std::shared_ptr<const std::vector<Vec2>> points_;  // never null; never changed once made
};

}  // namespace engine
