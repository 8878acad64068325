/*
 * Passes the component's enable, disable and setting changes on to the world implementation, which
 * makes and owns the shape record. Setters store the new value first and forward it only while
 * record_ is set, so a collider without a shape simply keeps its settings. Queries go through the
 * same record and answer null or false without one.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/detail/physics_world_impl.h"
#include "engine/physics/physics_world.h"

namespace engine {

// record_ and world_ stay null in the copy: a record points back at one collider, and sharing it
// would have two colliders detach the same one.
Collider::Collider(const Collider& other)
    : Component(other),
      material_(other.material_),
      offset_(other.offset_),
      trigger_(other.trigger_) {}

Collider::~Collider() {
  if (record_ != nullptr) world_->Impl().Detach(*this);
}

void Collider::OnEnable() {
  GetEngine().Get<PhysicsWorld>().Impl().Attach(*this);
}

void Collider::OnDisable() {
  if (record_ != nullptr) world_->Impl().Detach(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  if (record_ != nullptr) world_->Impl().ApplyTrigger(*record_);
}

void Collider::SetSharedMaterial(SharedPhysicsMaterial material) {
  material_ = std::move(material);
  if (record_ != nullptr) world_->Impl().ApplyMaterial(*record_);
}

void Collider::SetOffset(Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    Refuse("offset x", offset.x);
    return;
  }
  offset_ = offset;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (record_ != nullptr) world_->Impl().Rebuild(*record_);
}

void Collider::Refuse(const char* setting, float value) const {
  GetEngine().GetLog().Warning("Collider on '{}': {} {} refused", GetNode().Name(), setting, value);
}

Rigidbody2D* Collider::AttachedRigidbody() const {
  return record_ != nullptr ? record_->body->rigidbody : nullptr;
}

bool Collider::IsSimulated() const {
  // A record alone is not enough: it may hold no fixtures, or its body may be disabled.
  return record_ != nullptr && !record_->fixtures.empty() && record_->body->body->IsEnabled();
}

bool Collider::OverlapPoint(Vec2 point) const {
  if (!IsSimulated()) return false;
  for (const b2Fixture* fixture : record_->fixtures) {
    if (fixture->TestPoint({point.x, point.y})) return true;
  }
  return false;
}

}  // namespace engine
