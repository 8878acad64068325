/*
 * Cuts an outline into convex, counter-clockwise pieces that Box2D can take as polygons.
 * CutPolygon cleans and orients the points, then emits a small convex outline whole, fans a larger
 * convex one, and clips ears off the rest. Each candidate piece goes through Emit, which may drop
 * it, so success is judged by what reached the output.
 */
#include "engine/physics/detail/polygon_pieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {

namespace {

constexpr float kMinArea = kMinShapeExtent * kMinShapeExtent;

// Twice the signed area of triangle o, a, b: positive when the path turns left at a, zero when the
// points are in line.
float Turn(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
  return b2Cross(a - o, b - o);
}

// Shoelace sum, positive for counter-clockwise order: the unit square gives 1, and -1 when
// reversed.
float SignedArea(const b2Vec2* p, int n) {
  float twice = 0.0f;
  for (int i = 0; i < n; ++i) twice += b2Cross(p[i], p[(i + 1) % n]);
  return 0.5f * twice;
}

/// Box2D welds points closer than half a slop and fails on pieces without area; such pieces
/// (slivers of a cut) are dropped.
void Emit(const b2Vec2* v, int n, std::vector<ShapePiece>& out) {
  if (n < 3 || n > b2_maxPolygonVertices) return;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (b2DistanceSquared(v[i], v[j]) < kMinShapeExtent * kMinShapeExtent) return;
    }
  }
  // The area is signed, so a piece wound clockwise is dropped as well.
  if (SignedArea(v, n) <= kMinArea) return;
  ShapePiece& piece = out.emplace_back();
  piece.circle = false;
  piece.count = n;
  std::copy(v, v + n, piece.vertices);
}

bool IsConvex(const std::vector<b2Vec2>& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    // Expects counter-clockwise points; the small tolerance lets nearly straight corners pass as
    // convex.
    if (Turn(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) < -kMinArea) return false;
  }
  return true;
}

bool InTriangle(b2Vec2 q, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  // Points on an edge count as inside, so a corner touching a candidate ear blocks it.
  return Turn(a, b, q) >= 0.0f && Turn(b, c, q) >= 0.0f && Turn(c, a, q) >= 0.0f;
}

// With Box2D's limit of 8 vertices, 10 points give two pieces: points 0 to 7, then 0, 7, 8 and 9.
void Fan(const std::vector<b2Vec2>& p, std::vector<ShapePiece>& out) {
  const size_t n = p.size();
  b2Vec2 v[b2_maxPolygonVertices];
  // Each piece is the first point and a run of up to 7 following ones; runs share their ends.
  for (size_t start = 1; start + 1 < n; start += b2_maxPolygonVertices - 2) {
    int k = 0;
    v[k++] = p[0];
    for (size_t i = start; i < n && k < b2_maxPolygonVertices; ++i) v[k++] = p[i];
    Emit(v, k, out);
  }
}

void EarClip(const std::vector<b2Vec2>& p, std::vector<int>& ring, std::vector<ShapePiece>& out) {
  ring.resize(p.size());
  for (size_t i = 0; i < p.size(); ++i) ring[i] = static_cast<int>(i);
  // Each pass removes exactly one corner, an ear or else the flattest, so the loop ends with three
  // left.
  while (ring.size() > 3) {
    const size_t m = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < m && !clipped; ++i) {
      const int prev = ring[(i + m - 1) % m];
      const int cur = ring[i];
      const int next = ring[(i + 1) % m];
      if (Turn(p[prev], p[cur], p[next]) <= 0.0f) continue;  // reflex or flat: not an ear
      bool blocked = false;
      for (int j : ring) {
        if (j != prev && j != cur && j != next && InTriangle(p[j], p[prev], p[cur], p[next])) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      const b2Vec2 triangle[3] = {p[prev], p[cur], p[next]};
      Emit(triangle, 3, out);
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) {
      // No ear: flat runs or a self-crossing outline. Drop the flattest corner and go on.
      size_t flattest = 0;
      float least = std::numeric_limits<float>::infinity();
      for (size_t i = 0; i < m; ++i) {
        const float turn =
            std::abs(Turn(p[ring[(i + m - 1) % m]], p[ring[i]], p[ring[(i + 1) % m]]));
        if (turn < least) {
          least = turn;
          flattest = i;
        }
      }
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(flattest));
    }
  }
  // Three entries exist because CutPolygon turns away outlines with fewer points.
  const b2Vec2 last[3] = {p[ring[0]], p[ring[1]], p[ring[2]]};
  Emit(last, 3, out);
}

}  // namespace

bool CutPolygon(const b2Vec2* points, int count, PieceScratch& scratch,
                std::vector<ShapePiece>& out) {
  std::vector<b2Vec2>& p = scratch.points;
  p.clear();
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
    if (p.empty() || b2DistanceSquared(p.back(), points[i]) >= kMinShapeExtent * kMinShapeExtent)
      p.push_back(points[i]);
  }
  // An outline closed by repeating its first point loses the repeat here.
  while (p.size() > 1 && b2DistanceSquared(p.front(), p.back()) < kMinShapeExtent * kMinShapeExtent)
    p.pop_back();
  if (p.size() < 3) return false;
  const float area = SignedArea(p.data(), static_cast<int>(p.size()));
  if (std::abs(area) <= kMinArea) return false;
  // The convexity test, the ear test and Emit all rely on counter-clockwise order.
  if (area < 0.0f) std::reverse(p.begin(), p.end());

  const size_t before = out.size();
  if (!IsConvex(p)) {
    EarClip(p, scratch.ring, out);
  } else if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
    Emit(p.data(), static_cast<int>(p.size()), out);
  } else {
    Fan(p, out);
  }
  // The output may already hold earlier pieces, so only growth counts; false means every piece was
  // dropped.
  return out.size() > before;
}

}  // namespace engine::physics_detail
