/*
 * Collects a frame's quads and bands as one indexed triangle list, flipping y as vertices are
 * stored. Begin must come first, since its height drives the flip and its size the off-screen
 * test. Indices are absolute positions in the shared vertex array, so each add takes the current
 * vertex count as its base.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cstring>

namespace engine {

void DrawList::Begin(float width, float height) {
  width_ = width;
  height_ = height;
  vertices_.clear();
  indices_.clear();
}

bool DrawList::SameAs(const DrawList& other) const {
  // Vertex is plain floats and bytes with no padding, so bytes compare as values do.
  static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + sizeof(Color32));
  if (vertices_.size() != other.vertices_.size() || indices_ != other.indices_) return false;
  // Two empty lists are equal without handing memcmp a possibly null pointer.
  return vertices_.empty() || std::memcmp(vertices_.data(), other.vertices_.data(),
                                          vertices_.size() * sizeof(Vertex)) == 0;
}

bool DrawList::OffScreen(const Vec2* points, int count) const {
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, points[i].x);
    maxX = std::max(maxX, points[i].x);
    minY = std::min(minY, points[i].y);
    maxY = std::max(maxY, points[i].y);
  }
  // Tests the bounding box, so a tilted quad just past a corner may be kept, but a visible one is
  // not dropped.
  return maxX < 0.0f || maxY < 0.0f || minX > width_ || minY > height_;
}

void DrawList::AddQuad(const Vec2 (&corners)[4], const UvRect& uv, Color32 color) {
  if (color.a == 0 || OffScreen(corners, 4)) return;
  const int base = static_cast<int>(vertices_.size());
  // v grows downwards in the texture, so the lower corners take v1.
  const Vec2 uvs[4] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back({{corners[i].x, height_ - corners[i].y}, color, uvs[i]});
  }
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  for (int i : quad) indices_.push_back(base + i);
}

void DrawList::AddQuad(const Rect& rect, const UvRect& uv, Color32 color) {
  const Vec2 corners[4] = {{rect.x, rect.y},
                           {rect.x + rect.width, rect.y},
                           {rect.x + rect.width, rect.y + rect.height},
                           {rect.x, rect.y + rect.height}};
  AddQuad(corners, uv, color);
}

void DrawList::AddBand(const Vertex* vertices, int count) {
  if (count < 4) return;
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) {
    Vertex v = vertices[i];
    v.position.y = height_ - v.position.y;
    vertices_.push_back(v);
  }
  // Steps by pairs: 6 vertices give i = 0 and 2, hence four triangles.
  for (int i = 0; i + 3 < count; i += 2) {
    const int a = base + i;  // this step's pair: a, a + 1; next pair: a + 2, a + 3
    const int step[6] = {a, a + 1, a + 3, a, a + 3, a + 2};
    for (int index : step) indices_.push_back(index);
  }
}

}  // namespace engine
