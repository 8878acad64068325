#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/detail/physics_world_impl.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

// --- PhysicsWorld: the public face ------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), impl_(std::make_unique<physics_detail::WorldImpl>(*this, engine)) {
  engine_.AttachPhysics(this);
}

PhysicsWorld::~PhysicsWorld() {
  if (engine_.Physics() == this) engine_.AttachPhysics(nullptr);
}

Vec2 PhysicsWorld::Gravity() const {
  const b2Vec2 g = impl_->World().GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
    impl_->GetLog().Warning("PhysicsWorld: gravity ({}, {}) refused", gravity.x, gravity.y);
    return;
  }
  b2World& world = impl_->World();
  world.SetGravity({gravity.x, gravity.y});
  // Resting bodies sleep; a new pull must reach them.
  for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
    if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
  }
}

void PhysicsWorld::Step(float seconds) {
  impl_->Step(seconds);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    impl_->GetLog().Error("IgnoreLayerCollision: layers {} and {} must be 0 to 31", a, b);
    return;
  }
  impl_->SetLayersCollide(a, b, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return !impl_->LayersCollide(a, b);
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask layerMask) const {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
  return impl_->OverlapPoint(point, layerMask);
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                  LayerMask layerMask) const {
  RaycastHit2D hit;
  if (!impl_->Raycast(origin, direction, distance, layerMask, hit)) return std::nullopt;
  return hit;
}

int PhysicsWorld::BodyCount() const {
  return impl_->World().GetBodyCount();
}

int PhysicsWorld::StepCount() const {
  return impl_->StepCount();
}

namespace physics_detail {

// --- the world and its step -------------------------------------------------------------------

WorldImpl::WorldImpl(PhysicsWorld& owner, Engine& engine)
    : owner_(owner), scene_(engine.GetScene()), log_(engine.GetLog()), world_({0.0f, -9.81f}) {
  std::fill(std::begin(collides_), std::end(collides_), kAllLayers);
  world_.SetContactListener(this);
  world_.SetContactFilter(this);
}

WorldImpl::~WorldImpl() {
  // Components detach before the world goes (the scene is destroyed first); whatever is left
  // goes with the Box2D world.
  ENGINE_ASSERT(colliders_.empty());
  for (ColliderRecord* record : colliders_) delete record;
  for (BodySlot& slot : bodies_) delete slot.record;
}

// One step: attach colliders that lost their body; mirror node changes into bodies and shapes,
// and note which colliders' nodes hold a component that may receive contacts; the Box2D step (its
// listener queues enters and trigger enters); write moving bodies back to their nodes; queue stays;
// deliver everything queued.
void WorldImpl::Step(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
  if (stepping_) {
    log_.Error("PhysicsWorld: Step called from a contact handler; ignored");
    return;
  }
  stepping_ = true;
  ++stepIndex_;
  AttachPending();
  SyncBodiesFromNodes(seconds);
  SyncColliders();
  begunThisStep_.clear();
  world_.Step(seconds, 8, 3);
  WriteBack();
  std::sort(begunThisStep_.begin(), begunThisStep_.end());
  GatherStays();
  Deliver();  // catches what handlers throw
  stepping_ = false;
}

void WorldImpl::AttachPending() {
  if (pendingAttach_.empty()) return;
  for (const Ref<Collider>& ref : pendingAttach_) {
    Collider* collider = ref.Get();
    if (collider != nullptr && collider->record_ == nullptr && collider->IsActiveAndEnabled())
      Attach(*collider);
  }
  pendingAttach_.clear();
}

void WorldImpl::SyncBodiesFromNodes(float seconds) {
  for (BodySlot& slot : bodies_) {
    if (slot.enabled && slot.node->TransformVersion() != slot.version) PushTransform(slot, seconds);
  }
}

void WorldImpl::PushTransform(BodySlot& slot, float seconds) {
  Node& node = *slot.node;
  b2Body& body = *slot.body;
  const Vec3 position = node.Position();
  const b2Vec2 target(position.x, position.y);
  const float angle = node.Rotation() * kDegToRad;
  slot.version = node.TransformVersion();

  if (body.GetType() == b2_kinematicBody) {
    // Travel there within the step, so that what lies in the way is pushed. A jump longer than
    // Box2D lets a body move in one step is a teleport.
    const b2Vec2 delta = target - body.GetPosition();
    const float turn = angle - body.GetAngle();
    if (delta.Length() <= b2_maxTranslation && std::abs(turn) <= b2_maxRotation) {
      slot.record->savedVelocity = body.GetLinearVelocity();
      slot.record->savedAngularVelocity = body.GetAngularVelocity();
      slot.swept = true;
      const float rate = 1.0f / seconds;
      body.SetLinearVelocity(rate * delta);
      body.SetAngularVelocity(rate * turn);
      if (delta.LengthSquared() > 0.0f || turn != 0.0f) body.SetAwake(true);
    } else {
      body.SetTransform(target, angle);
    }
  } else {
    body.SetTransform(target, angle);
    if (body.GetType() == b2_dynamicBody) {
      body.SetAwake(true);
    } else {
      // A static body moved into sleeping bodies must wake them, or they would hang in the air.
      for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next)
        edge->other->SetAwake(true);
    }
  }

  // Shapes on the body's node follow its scale.
  const Vec3 scale = node.LossyScale();
  for (ColliderRecord* record : slot.record->colliders) {
    if (record->onBodyNode && !(record->builtScale == scale)) Rebuild(*record);
  }
}

void WorldImpl::SyncColliders() {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderRecord& record = *colliders_[i];
    if (record.material != nullptr && record.material->Version() != record.materialVersion)
      ApplyMaterial(record);
    const int layer = record.node->Layer();
    if (layer != record.layer) {
      record.layer = layer;
      Refilter(record);
    }
    const bool receives = MayReceive(record);
    if (receives != record.receives) {
      record.receives = receives;
      RefreshListened(record);
    }
    if (!record.onBodyNode && record.node->TransformVersion() != record.nodeVersion)
      Rebuild(record);
  }
}

void WorldImpl::WriteBack() {
  for (BodySlot& slot : bodies_) {
    if (!slot.moving || !slot.enabled) continue;
    b2Body& body = *slot.body;
    if (slot.swept) {
      // The node is already where the body went; give the body its own velocities back.
      slot.swept = false;
      body.SetLinearVelocity(slot.record->savedVelocity);
      body.SetAngularVelocity(slot.record->savedAngularVelocity);
      continue;
    }
    if (!body.IsAwake()) continue;
    Node& node = *slot.node;
    const b2Vec2& p = body.GetPosition();
    node.SetPlanarPose({p.x, p.y}, body.GetAngle() * kRadToDeg);
    slot.version = node.TransformVersion();
    if (slot.hasChildColliders) {
      for (ColliderRecord* record : slot.record->colliders) {
        if (!record->onBodyNode) record->nodeVersion = record->node->TransformVersion();
      }
    }
  }
}

void WorldImpl::SetLayersCollide(int a, int b, bool collide) {
  const bool now = LayersCollide(a, b);
  if (now == collide) return;
  if (collide) {
    collides_[a] |= LayerBit(b);
    collides_[b] |= LayerBit(a);
  } else {
    collides_[a] &= ~LayerBit(b);
    collides_[b] &= ~LayerBit(a);
  }
  // Touching pairs are filtered again (and part) at the start of the next step; separated pairs
  // that may collide again are looked for.
  for (ColliderRecord* record : colliders_) {
    if (record->layer == a || record->layer == b) Refilter(*record);
  }
}

}  // namespace physics_detail
}  // namespace engine
