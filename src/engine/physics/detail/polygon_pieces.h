// Private to the physics module: cuts shapes into the convex pieces Box2D accepts (at most 8
// vertices, counter-clockwise, no slivers or welded points).
#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace engine::physics_detail {

/// One Box2D shape of a collider, in its body's local space: a circle, or a convex polygon whose
/// `count` vertices CutPolygon gives (and from which the world makes `polygon`).
struct ShapePiece {
  bool circle = false;
  int count = 0;
  b2Vec2 vertices[b2_maxPolygonVertices];
  b2CircleShape circleShape;
  b2PolygonShape polygon;
};

/// Reused buffers, so that rebuilding shapes does not allocate once warm.
struct PieceScratch {
  std::vector<b2Vec2> input;   // a collider's outline in body space
  std::vector<b2Vec2> points;  // CutPolygon's cleaned outline
  std::vector<int> ring;
};

/// Smallest circle radius and polygon edge that make a shape (smaller ones have no shape).
inline constexpr float kMinShapeExtent = b2_linearSlop;

/// Appends the convex pieces of the simple polygon `points` (in order around it, either way) to
/// `out`: one piece for a convex polygon of up to 8 points, a fan of pieces for a larger convex
/// one, triangles otherwise. Returns false, appending nothing, when the polygon has no area.
bool CutPolygon(const b2Vec2* points, int count, PieceScratch& scratch,
                std::vector<ShapePiece>& out);

}  // namespace engine::physics_detail
