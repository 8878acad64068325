// DrawList: the triangles of one frame, in drawing order, in screen pixels. Callers give points
// with the origin at the lower left and y up (as the engine's screen); the list stores them the
// way the backend draws them (origin upper left, y down). Everything uses one atlas texture, so
// the backend draws a whole list in one call. Storage is kept from frame to frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {

/// A point of the atlas texture, as fractions of its width and height (origin upper left).
struct UvRect {
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 0.0f;
  float v1 = 0.0f;
};

/// One vertex as the backend takes it: position in pixels (y down), colour, texture point.
struct Vertex {
  Vec2 position;
  Color32 color;
  Vec2 uv;
};

class DrawList {
 public:
  /// Empties the list for a frame on a screen of `width` x `height` pixels.
  void Begin(float width, float height);

  /// A quad with corners given counter-clockwise from the lower left (screen pixels, y up); the
  /// texture's upper left maps to the upper-left corner. Transparent or off-screen quads are
  /// dropped.
  void AddQuad(const Vec2 (&corners)[4], const UvRect& uv, Color32 color);
  /// An axis-aligned quad.
  void AddQuad(const Rect& rect, const UvRect& uv, Color32 color);
  /// A band along a path: vertex pairs (one each side of the path) joined by two triangles per
  /// step. `vertices` are in screen pixels, y up; `count` is even.
  void AddBand(const Vertex* vertices, int count);

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }
  bool Empty() const { return indices_.empty(); }
  /// Whether `other` holds the same triangles, bit for bit.
  bool SameAs(const DrawList& other) const;

 private:
  bool OffScreen(const Vec2* points, int count) const;

  float width_ = 0.0f;
  float height_ = 0.0f;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
