// Queries of the physics world: the collider at a point, and the first collider along a ray.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/detail/physics_world_impl.h"

namespace engine::physics_detail {

namespace {

/// Rays without an end stop this far away, well beyond any field.
constexpr float kLongestRay = 1.0e5f;

// Keeps the collider with the lowest node z among the fixtures Box2D offers for the search box. On
// equal z the one reported first stays.
class PointQuery final : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 point, LayerMask mask) : point_(point), mask_(mask) {}

  bool ReportFixture(b2Fixture* fixture) override {
    const ColliderRecord* record = WorldImpl::RecordOf(fixture);
    // The tree search compares bounding boxes only, so a fixture can be reported without
    // containing the point; TestPoint checks the real shape. Returning true moves on to the next
    // candidate.
    if ((LayerBit(record->layer) & mask_) == 0 || !fixture->TestPoint(point_)) return true;
    const float z = record->node->Position().z;
    // foundZ means nothing until found is set, hence the null test first.
    if (found == nullptr || z < foundZ) {
      found = record->collider;
      foundZ = z;
    }
    return true;
  }

  Collider* found = nullptr;

 private:
  b2Vec2 point_;
  LayerMask mask_;
  float foundZ = 0.0f;
};

// Finds the nearest hit. Box2D reports fixtures along the ray in no particular order, so each
// accepted hit shortens the ray and the last one stored is the closest.
class RayQuery final : public b2RayCastCallback {
 public:
  explicit RayQuery(LayerMask mask) : mask_(mask) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    const ColliderRecord* record = WorldImpl::RecordOf(fixture);
    // The layer is tested before anything is stored, so a masked-out fixture neither becomes the
    // hit nor shortens the ray.
    if ((LayerBit(record->layer) & mask_) == 0) return -1.0f;  // ignore, go on
    found = record->collider;
    hitPoint = point;
    hitNormal = normal;
    hitFraction = fraction;
    return fraction;  // only nearer hits from now on
  }

  Collider* found = nullptr;
  b2Vec2 hitPoint{0.0f, 0.0f};
  b2Vec2 hitNormal{0.0f, 0.0f};
  float hitFraction = 1.0f;

 private:
  LayerMask mask_;
};

}  // namespace

Collider* WorldImpl::OverlapPoint(Vec2 point, LayerMask mask) const {
  const b2Vec2 p(point.x, point.y);
  b2AABB box;
  // QueryAABB needs a box, so the point is widened by a tiny margin; PointQuery then tests the
  // exact point.
  box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
  PointQuery query(p, mask);
  world_.QueryAABB(&query, box);
  return query.found;
}

bool WorldImpl::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                        RaycastHit2D& hit) const {
  const float length = direction.Length();
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(length) ||
      length <= 0.0f || std::isnan(distance)) {
    log_.Warning("Raycast: origin ({}, {}) and direction ({}, {}) make no ray", origin.x, origin.y,
                 direction.x, direction.y);
    return false;
  }
  // NaN was refused above, so this catches zero and negative distances, which hit nothing and are
  // not logged.
  if (!(distance > 0.0f)) return false;
  // The default distance is infinity, which would give the ray no finite end point.
  const float reach = std::min(distance, kLongestRay);
  const Vec2 unit = direction * (1.0f / length);
  const b2Vec2 from(origin.x, origin.y);
  const b2Vec2 to(origin.x + unit.x * reach, origin.y + unit.y * reach);
  RayQuery query(mask);
  world_.RayCast(&query, from, to);
  if (query.found == nullptr) return false;
  hit.collider = query.found;
  hit.point = {query.hitPoint.x, query.hitPoint.y};
  hit.normal = {query.hitNormal.x, query.hitNormal.y};
  // The fraction is relative to the shortened ray: 0.25 with a reach of 20 is 5 world units.
  hit.distance = query.hitFraction * reach;
  return true;
}

}  // namespace engine::physics_detail
