// The bodies of the physics world: made for a Rigidbody2D or for a collider without one, switched
// in and out of the simulation, retyped and given their mass.
#include <vector>

#include "engine/core/node.h"
#include "engine/physics/detail/physics_world_impl.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::physics_detail {

namespace {
// Keeps two linked entries for a Box2D body: a pooled record that colliders and components point
// to, and a slot in bodies_ found through the record's index. EnsureBody makes a Rigidbody2D's
// body disabled; SetSimulated later places it at its node, enables it and claims the colliders
// below. Removal detaches the colliders first, because a record must have an empty list when it
// goes. ApplyMass has to follow a change of type or shapes, since Box2D then derives the mass from
// the fixtures again.
b2BodyType ToBox2D(BodyType2D type) {
  switch (type) {
    case BodyType2D::kKinematic:
      return b2_kinematicBody;
    case BodyType2D::kStatic:
      return b2_staticBody;
    case BodyType2D::kDynamic:
      break;
  }
  return b2_dynamicBody;
}
}  // namespace

BodyRecord& WorldImpl::AddBodyRecord(b2Body* body, Node& node, Rigidbody2D* rigidbody,
                                     bool enabled) {
  BodyRecord* record = bodyRecords_.Take();
  record->body = body;
  record->node = &node;
  record->rigidbody = rigidbody;
  // The index is taken before the slot is appended: with three bodies present, the new record gets
  // slot 3.
  record->slot = static_cast<int>(bodies_.size());
  record->simulated = enabled;
  body->GetUserData().pointer = reinterpret_cast<uintptr_t>(record);
  BodySlot& slot = bodies_.emplace_back();
  slot.record = record;
  slot.body = body;
  slot.node = &node;
  // The body was just created from the node's transform, so this version marks the transform it
  // already reflects.
  slot.version = node.TransformVersion();
  slot.enabled = enabled;
  slot.moving = body->GetType() != b2_staticBody;
  return *record;
}

void WorldImpl::RemoveBodyRecord(BodyRecord& record) {
  // DestroyBody also frees fixtures still on the body, which would leave their collider records
  // with dangling pointers.
  ENGINE_ASSERT(record.colliders.empty());
  world_.DestroyBody(record.body);
  const size_t index = static_cast<size_t>(record.slot);
  // The last slot fills the gap, and its record learns the new index. Removing slot 1 of five
  // moves slot 4 to 1. References into bodies_ do not survive this.
  if (index + 1 != bodies_.size()) {
    bodies_[index] = bodies_.back();
    bodies_[index].record->slot = static_cast<int>(index);
  }
  bodies_.pop_back();
  bodyRecords_.Give(&record, &BodyRecord::colliders);
}

// Must run after each change to the record's collider list; Attach and Detach do so.
void WorldImpl::RefreshChildFlag(BodyRecord& record) {
  bool any = false;
  for (const ColliderRecord* collider : record.colliders) any = any || !collider->onBodyNode;
  bodies_[static_cast<size_t>(record.slot)].hasChildColliders = any;
}

// Settings are read only when the body is made; a second call returns the same record. Attach can
// therefore ask for the body before SetSimulated does.
BodyRecord& WorldImpl::EnsureBody(Rigidbody2D& rigidbody) {
  if (rigidbody.record_ != nullptr) return *rigidbody.record_;
  Node& node = rigidbody.GetNode();
  const Rigidbody2D::Settings& s = rigidbody.settings_;
  const Vec3 position = node.Position();
  b2BodyDef def;
  def.type = ToBox2D(s.type);
  def.position.Set(position.x, position.y);
  def.angle = node.Rotation() * kDegToRad;
  def.linearVelocity.Set(s.velocity.x, s.velocity.y);
  def.angularVelocity = s.angularVelocity * kDegToRad;
  def.gravityScale = s.gravityScale;
  def.linearDamping = s.linearDrag;
  def.angularDamping = s.angularDrag;
  def.bullet = s.bullet;
  def.fixedRotation = s.freezeRotation;
  def.enabled = false;  // until the component is enabled (SetSimulated)
  // The slot's flag must agree with def.enabled, or SetSimulated(true) would return early and
  // leave the body disabled.
  BodyRecord& record = AddBodyRecord(world_.CreateBody(&def), node, &rigidbody, false);
  rigidbody.record_ = &record;
  rigidbody.world_ = &owner_;
  return record;
}

void WorldImpl::RemoveBody(Rigidbody2D& rigidbody) {
  BodyRecord* record = rigidbody.record_;
  if (record == nullptr) return;
  // Its colliders look for a body again at the next step (an outer Rigidbody2D, or their own).
  while (!record->colliders.empty()) {
    Collider& collider = *record->colliders.back()->collider;
    // Detach takes the collider off this list, which ends the loop, and keeps the body because it
    // has a Rigidbody2D.
    Detach(collider);
    pendingAttach_.emplace_back(&collider);
  }
  rigidbody.record_ = nullptr;
  RemoveBodyRecord(*record);
}

void WorldImpl::SetSimulated(Rigidbody2D& rigidbody, bool simulated) {
  BodyRecord& record = EnsureBody(rigidbody);
  BodySlot& slot = bodies_[static_cast<size_t>(record.slot)];
  if (slot.enabled == simulated) return;
  slot.enabled = simulated;
  record.simulated = simulated;
  slot.swept = false;
  if (!simulated) {
    record.body->SetEnabled(false);
    return;
  }
  // Back in the world where its node is now.
  Node& node = *record.node;
  const Vec3 position = node.Position();
  // Placed before it is enabled, so that its fixtures enter the broad phase at the new position.
  record.body->SetTransform({position.x, position.y}, node.Rotation() * kDegToRad);
  slot.version = node.TransformVersion();
  record.body->SetEnabled(true);
  const Vec3 scale = node.LossyScale();
  for (ColliderRecord* collider : record.colliders) {
    // A shape on the body's own node depends on scale alone. A child's also depends on its place
    // relative to the body, so it is rebuilt regardless.
    if (!collider->onBodyNode || !(collider->builtScale == scale)) Rebuild(*collider);
  }

  // Colliders below that were made before this body (their own static bodies, or an outer
  // body's shapes) now belong to it.
  std::vector<Collider*> below;
  node.GetComponentsInChildren<Collider>(below);
  for (Collider* collider : below) {
    ColliderRecord* current = collider->record_;
    if (current == nullptr || current->body == &record) continue;
    Rigidbody2D* nearest = nullptr;
    // A Rigidbody2D nearer to the collider keeps it: one on a child node between the two stops the
    // walk first.
    for (Node* n = &collider->GetNode(); n != nullptr && nearest == nullptr; n = n->Parent())
      nearest = n->GetComponent<Rigidbody2D>();
    if (nearest != &rigidbody) continue;
    // Attach ignores a collider that still has a record, so Detach comes first. It may remove a
    // static body and reorder bodies_, so `slot` must not be used from here on.
    Detach(*collider);
    Attach(*collider);
  }
}

void WorldImpl::ApplyType(Rigidbody2D& rigidbody) {
  BodyRecord* record = rigidbody.record_;
  if (record == nullptr) return;
  const b2BodyType type = ToBox2D(rigidbody.settings_.type);
  if (record->body->GetType() == type) return;
  record->body->SetType(type);
  BodySlot& slot = bodies_[static_cast<size_t>(record->slot)];
  slot.moving = type != b2_staticBody;
  slot.swept = false;
  // SetType recomputes the mass from the fixtures, so the configured mass has to be put back.
  ApplyMass(*record);
}

// A centred 2 by 3 box gives mass 6 and inertia 6.5; for a set mass of 12 the inertia doubles to
// 13. Without fixtures there is nothing to scale, so the mass sits at the origin with no inertia.
void WorldImpl::ApplyMass(BodyRecord& record) {
  if (record.rigidbody == nullptr || record.body->GetType() != b2_dynamicBody) return;
  // Shapes have density 1; scale the mass and inertia they give to the body's mass.
  record.body->ResetMassData();
  b2MassData data;
  record.body->GetMassData(&data);
  const float mass = record.rigidbody->settings_.mass;
  if (data.mass > 0.0f) {
    data.I *= mass / data.mass;
  } else {
    data.center.SetZero();
    data.I = 0.0f;
  }
  data.mass = mass;
  record.body->SetMassData(&data);
}

}  // namespace engine::physics_detail
