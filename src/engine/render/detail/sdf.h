// Signed distances for the generated sprites: negative inside a shape, positive outside, in the
// units of the point (sprites use a cell of [-0.5, 0.5] squared, y up). Shapes combine with
// Union, Subtract and Intersect; Coverage turns a distance into the anti-aliased alpha of a pixel.
#pragma once

#include <initializer_list>
#include <span>

#include "engine/core/math.h"

namespace engine::sdf {

float Circle(Vec2 p, Vec2 centre, float radius);
/// An axis-aligned box with rounded corners (radius 0 for sharp ones).
float Box(Vec2 p, Vec2 centre, Vec2 halfSize, float radius = 0.0f);
/// A line from a to b with round ends, `halfWidth` thick on each side.
float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
/// A ring of radius `radius` and `halfWidth` on each side, limited to the angles from `fromDeg`
/// counter-clockwise to `toDeg` (a full ring when they span 360 degrees), with round ends.
float Arc(Vec2 p, Vec2 centre, float radius, float halfWidth, float fromDeg, float toDeg);
/// Any simple polygon (convex or not, either winding).
float Polygon(Vec2 p, std::span<const Vec2> vertices);
float Polygon(Vec2 p, std::initializer_list<Vec2> vertices);
/// A regular polygon inscribed in a circle of `radius`, one vertex pointing up.
float RegularPolygon(Vec2 p, int sides, float radius);
/// The vertex `index` of that regular polygon (counter-clockwise from the top).
Vec2 RegularPolygonVertex(int sides, int index, float radius);

inline float Union(float a, float b) {
  return a < b ? a : b;
}
inline float Subtract(float a, float b) {
  return a > -b ? a : -b;
}
inline float Intersect(float a, float b) {
  return a > b ? a : b;
}

/// Alpha in [0, 1] of a pixel `pixelSize` wide whose centre lies at distance `d` from the edge.
float Coverage(float d, float pixelSize);

}  // namespace engine::sdf
