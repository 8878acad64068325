/*
 * Measures how far a point lies from the edge of basic shapes. Rounded and stroked shapes first
 * find the distance to a smaller core or a centre line, then subtract the radius or half width.
 * RegularPolygon builds its corners and hands them to Polygon, and Coverage turns a finished
 * distance into alpha.
 */
#include "engine/render/detail/sdf.h"

#include <algorithm>
#include <cmath>

namespace engine::sdf {

float Circle(Vec2 p, Vec2 centre, float radius) {
  return (p - centre).Length() - radius;
}

float Box(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
  // Measured against the box shrunk by radius; the final subtraction grows it back with round
  // corners.
  const Vec2 d{std::fabs(p.x - centre.x) - halfSize.x + radius,
               std::fabs(p.y - centre.y) - halfSize.y + radius};
  const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  // One of the first two terms is zero: the first counts outside the shrunk box, the second inside
  // it.
  return outside.Length() + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float lengthSquared = Dot(ba, ba);
  // Place of the nearest point, 0 at a and 1 at b; equal ends leave a circle round a.
  const float h = lengthSquared > 0.0f ? std::clamp(Dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).Length() - halfWidth;
}

float Arc(Vec2 p, Vec2 centre, float radius, float halfWidth, float fromDeg, float toDeg) {
  const Vec2 q = p - centre;
  const float span = toDeg - fromDeg;
  if (span >= 360.0f) return std::fabs(q.Length() - radius) - halfWidth;
  float angle = std::atan2(q.y, q.x) * kRadToDeg - fromDeg;
  // Wraps into [0, 360): with fromDeg 90, a point at -90 gives -180, then 180.
  angle -= 360.0f * std::floor(angle / 360.0f);
  if (angle <= span) return std::fabs(q.Length() - radius) - halfWidth;
  const Vec2 from = Rotate({radius, 0.0f}, fromDeg);
  const Vec2 to = Rotate({radius, 0.0f}, toDeg);
  return std::min((q - from).Length(), (q - to).Length()) - halfWidth;
}

float Polygon(Vec2 p, std::span<const Vec2> v) {
  if (v.size() < 3) return 1e9f;
  // Distances stay squared in the loop, so one root at the end is enough.
  float best = Dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i, starting at the last vertex, so the closing edge is included.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    const float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    const Vec2 b = w - e * h;
    best = std::min(best, Dot(b, b));
    // Even-odd crossing test of a ray towards +x.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
      inside = !inside;
    }
  }
  const float d = std::sqrt(best);
  return inside ? -d : d;
}

float Polygon(Vec2 p, std::initializer_list<Vec2> vertices) {
  return Polygon(p, std::span<const Vec2>(vertices.begin(), vertices.size()));
}

Vec2 RegularPolygonVertex(int sides, int index, float radius) {
  return Rotate({0.0f, radius}, 360.0f * static_cast<float>(index) / static_cast<float>(sides));
}

float RegularPolygon(Vec2 p, int sides, float radius) {
  Vec2 vertices[16];
  sides = std::clamp(sides, 3, 16);
  for (int i = 0; i < sides; ++i) vertices[i] = RegularPolygonVertex(sides, i, radius);
  return Polygon(p, std::span<const Vec2>(vertices, static_cast<size_t>(sides)));
}

float Coverage(float d, float pixelSize) {
  // A centre on the edge gives 0.5; half a pixel inside gives 1, half a pixel outside 0.
  return std::clamp(0.5f - d / pixelSize, 0.0f, 1.0f);
}

}  // namespace engine::sdf
