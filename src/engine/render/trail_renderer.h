// TrailRenderer: a fading band behind a moving node. While emitting, the node's world position
// is sampled after every frame; a new point is kept once the node has moved `minVertexDistance`
// from the last one, and points older than `time` seconds of game time drop off. The band runs
// from the node (startWidth, startColor) to the oldest point (endWidth, endColor).
// A trail that becomes active again starts empty, so it never draws a streak across a jump.
// Needs: the engine's time and the RenderWorld extension (joined when created).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  struct Point {
    Vec3 position;
    double born;  // game time, seconds
  };

  TrailRenderer() = default;
  /// Copies keep the settings and start with no points.
  TrailRenderer(const TrailRenderer& other);

  /// How long a point lasts, in seconds of game time; 0 or less keeps none.
  float time = 1.0f;
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  /// World units the node moves before a new point is kept.
  float minVertexDistance = 0.1f;
  /// While false no points are added; the ones there still age and drop off.
  bool emitting = true;

  /// Drops every point.
  void Clear() { points_.clear(); }
  /// The kept points, oldest first (the node's current position is not among them).
  const std::vector<Point>& Points() const { return points_; }

  void OnEnable() override;
  void LateUpdate() override;
  void Submit(WorldDrawer& drawer) override;

 private:
  void DropOld(double now);

  std::vector<Point> points_;
};

}  // namespace engine
