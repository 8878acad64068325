/*
 * Ages, samples and draws the points of a trail. LateUpdate first drops expired points and then
 * may append the node's position, so points_ stays in sampling order, oldest first. Submit only
 * reads that list and adds a temporary last point at the node.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/color.h"
#include "engine/render/detail/world_drawer.h"
#include "engine/render/sprite_names.h"
#include "engine/render/sprite_sheet.h"

namespace engine {

namespace {
// Also sizes the stack array in Submit, which has one extra place for the node's own point.
constexpr size_t kMaxPoints = 256;
// Room a trail takes at its first point: a quarter-second trail of a fast ball fits, where
// growing point by point would allocate seven times.
constexpr size_t kFirstRoom = 64;
}  // namespace

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      time(other.time),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColor(other.startColor),
      endColor(other.endColor),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting) {}

void TrailRenderer::OnEnable() {
  points_.clear();
}

void TrailRenderer::DropOld(double now) {
  if (!(time > 0.0f)) {
    points_.clear();
    return;
  }
  // Points are in sampling order, so the first one young enough ends the expired run: with time =
  // 1 and now = 5, a point born at 3.8 goes and one born at 4.1 stays.
  auto firstKept = std::find_if(points_.begin(), points_.end(),
                                [&](const Point& p) { return now - p.born <= time; });
  points_.erase(points_.begin(), firstKept);
}

void TrailRenderer::LateUpdate() {
  const double now = GetEngine().GetTime().GameTime();
  DropOld(now);
  if (!emitting || !(time > 0.0f)) return;
  const Vec3 here = GetNode().Position();
  if (!points_.empty()) {
    // Only movement in x and y counts; a change in depth alone adds no point.
    const Vec2 moved = (here - points_.back().position).XY();
    if (moved.Length() < minVertexDistance) return;
  }
  // Dropping the oldest point at the limit keeps Submit's band array from overflowing.
  if (points_.size() >= kMaxPoints) points_.erase(points_.begin());
  if (points_.capacity() == 0) points_.reserve(kFirstRoom);
  points_.push_back({here, now});
}

void TrailRenderer::Submit(WorldDrawer& drawer) {
  if (points_.empty() || !(time > 0.0f)) return;
  const double now = GetEngine().GetTime().GameTime();
  BandPoint band[kMaxPoints + 1];
  int count = 0;
  auto add = [&](Vec3 position, double born) {
    // Age runs from 0 (just born) to 1 (expired): 0.25 s into a 1 s life, a width going from 0.2
    // to 0 is 0.15.
    const float age = std::clamp(static_cast<float>(now - born) / time, 0.0f, 1.0f);
    band[count++] = {position, Lerp(startWidth, endWidth, age), Lerp(startColor, endColor, age)};
  };
  for (const Point& p : points_) add(p.position, p.born);
  // The newest end follows the node itself.
  const Vec3 here = GetNode().Position();
  // Skipped when the node is still on its last point, where the extra segment would have no
  // length.
  if ((here - points_.back().position).XY().Length() > 1e-5f) add(here, now);
  drawer.Band(band, count, FindSprite(sprites::kCircle));
}

}  // namespace engine
