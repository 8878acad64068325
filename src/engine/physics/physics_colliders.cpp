// The shapes of the physics world: a collider's fixtures on its body, built from its shape, its
// node's transform relative to the body, and its material; rebuilt in place when only sizes
// change, so that touching contacts go on.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/detail/physics_world_impl.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::physics_detail {

namespace {

// Gives each attached collider fixtures on a body and keeps them current. Attach finds or makes
// the body, fills a pooled record and calls Rebuild; BuildPieces then leaves the shape, in body
// space, in the shared buffer pieces_, and Rebuild overwrites the existing fixtures' shapes or
// replaces the fixtures. The next BuildPieces overwrites that buffer. Material, trigger and filter
// changes reach existing fixtures and contacts without a rebuild. Detach undoes Attach, but during
// event delivery its record is held back until delivery ends.
struct SurfaceValues {
  float friction = PhysicsMaterial2D::kDefaultFriction;
  float bounciness = 0.0f;
};

/// From the collider node's local space into its body's (the body sits at its node's world
/// position and rotation, without scale).
struct BodySpaceMap {
  // When true, only `scale` is used; the node and body fields matter only on the other path.
  bool sameNode = true;
  Vec3 scale;
  const Node* node = nullptr;
  Vec2 bodyPosition;
  float bodyRotation = 0.0f;

  b2Vec2 operator()(Vec2 p) const {
    // The body already carries the node's position and rotation, so scale is all that is left:
    // with scale (2, 1), the point (0.5, 0.5) becomes (1, 0.5).
    if (sameNode) return {p.x * scale.x, p.y * scale.y};
    const Vec3 world = node->TransformPoint({p.x, p.y, 0.0f});
    // Undoes the body's position, then its rotation. For a body at (10, 0) turned 90 degrees,
    // world point (10, 2) gives the difference (0, 2) and the local point (2, 0).
    const Vec2 local = Rotate({world.x - bodyPosition.x, world.y - bodyPosition.y}, -bodyRotation);
    return {local.x, local.y};
  }
};

}  // namespace

void WorldImpl::Attach(Collider& collider) {
  if (collider.record_ != nullptr) return;
  Node& node = collider.GetNode();
  Rigidbody2D* rigidbody = nullptr;
  for (Node* n = &node; n != nullptr && rigidbody == nullptr; n = n->Parent()) {
    Rigidbody2D* found = n->GetComponent<Rigidbody2D>();
    // A Rigidbody2D without a registry is passed over, and the search goes on to the parents.
    if (found != nullptr && found->Registry() != nullptr) rigidbody = found;
  }
  BodyRecord* body = nullptr;
  if (rigidbody != nullptr) {
    body = &EnsureBody(*rigidbody);
  } else {
    const Vec3 position = node.Position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(position.x, position.y);
    def.angle = node.Rotation() * kDegToRad;
    // This static body serves this one collider, even if another collider shares the node; Detach
    // removes it together with the collider.
    body = &AddBodyRecord(world_.CreateBody(&def), node, nullptr, true);
  }

  ColliderRecord* record = NewColliderRecord();
  record->collider = &collider;
  record->node = &node;
  record->body = body;
  record->layer = node.Layer();
  record->onBodyNode = &node == body->node;
  record->onRigidbody = body->rigidbody != nullptr;
  record->material = collider.material_.get();
  record->materialVersion = record->material ? record->material->Version() : 0;
  record->slot = static_cast<int>(colliders_.size());
  colliders_.push_back(record);
  body->colliders.push_back(record);
  // Needs the new record in the body's list and its onBodyNode already set.
  RefreshChildFlag(*body);
  collider.record_ = record;
  collider.world_ = &owner_;
  // Comes last because Rebuild reads the collider, node, body and material from the record.
  Rebuild(*record);
}

void WorldImpl::Detach(Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (record == nullptr) return;
  // Must come before the record is unlinked: ending the contacts reads both records and removes
  // the pair counts that the assertion below expects gone.
  DestroyFixtures(*record);
  ENGINE_ASSERT(record->pairs.empty());
  // Held by reference now, because Retire may reset the record and hand it back to the pool.
  BodyRecord& body = *record->body;
  std::erase(body.colliders, record);
  const size_t index = static_cast<size_t>(record->slot);
  // Same removal as for bodies: the last record takes the free index, so each record's slot keeps
  // matching its place in colliders_.
  if (index + 1 != colliders_.size()) {
    colliders_[index] = colliders_.back();
    colliders_[index]->slot = static_cast<int>(index);
  }
  colliders_.pop_back();
  collider.record_ = nullptr;
  Retire(record);
  if (body.rigidbody == nullptr) {
    RemoveBodyRecord(body);
  } else {
    RefreshChildFlag(body);
    ApplyMass(body);
  }
}

void WorldImpl::DestroyFixtures(ColliderRecord& record) {
  // Box2D ends the touching contacts (EndContact) while the record still says what it was.
  for (b2Fixture* fixture : record.fixtures) record.body->body->DestroyFixture(fixture);
  record.fixtures.clear();
  // Cleared only after the fixtures are gone, since EndContact uses this flag to find the pair's
  // count.
  record.multi = false;
}

// Fills pieces_ and returns true, or returns false with pieces_ empty. With `unscaled`, the shape
// is tested by its own settings, leaving out the node's scale and its place relative to the body.
bool WorldImpl::BuildPieces(const ColliderRecord& record, bool unscaled) {
  pieces_.clear();
  const Collider& collider = *record.collider;
  const ColliderShape shape = collider.Shape();
  const Vec2 offset = collider.offset_;
  const Node& node = *record.node;

  BodySpaceMap map;
  map.scale = unscaled ? Vec3{1.0f, 1.0f, 1.0f} : node.LossyScale();
  map.sameNode = record.onBodyNode || unscaled;
  if (!map.sameNode) {
    const Node& bodyNode = *record.body->node;
    const Vec3 p = bodyNode.Position();
    map.node = &node;
    map.bodyPosition = {p.x, p.y};
    map.bodyRotation = bodyNode.Rotation();
  }

  switch (shape.kind) {
    case ColliderShape::Kind::kCircle: {
      // A circle cannot become an ellipse, so the larger axis wins and mirroring is ignored:
      // radius 0.5 under scale (2, -3) gives 1.5.
      const float radius = shape.radius * std::max(std::abs(map.scale.x), std::abs(map.scale.y));
      const b2Vec2 center = map(offset);
      // Written as a negated comparison so that a NaN radius fails as well.
      if (!(radius >= kMinShapeExtent) || !std::isfinite(radius) || !center.IsValid()) return false;
      ShapePiece& piece = pieces_.emplace_back();
      piece.circle = true;
      piece.circleShape.m_p = center;
      piece.circleShape.m_radius = radius;
      return true;
    }
    case ColliderShape::Kind::kBox: {
      // Each corner is mapped by itself, because a rotated child under uneven scale can turn the
      // box into a skewed quadrilateral. A mirroring scale reverses the order of the corners,
      // which CutPolygon accepts.
      const Vec2 h = shape.size * 0.5f;
      std::vector<b2Vec2>& outline = pieceScratch_.input;
      outline.clear();
      outline.push_back(map(offset + Vec2{-h.x, -h.y}));
      outline.push_back(map(offset + Vec2{h.x, -h.y}));
      outline.push_back(map(offset + Vec2{h.x, h.y}));
      outline.push_back(map(offset + Vec2{-h.x, h.y}));
      break;
    }
    case ColliderShape::Kind::kPolygon: {
      std::vector<b2Vec2>& outline = pieceScratch_.input;
      outline.clear();
      // Without a point list the outline stays empty, so it has no area and the build fails.
      if (shape.points != nullptr) {
        for (Vec2 p : *shape.points) outline.push_back(map(offset + p));
      }
      break;
    }
  }
  const std::vector<b2Vec2>& outline = pieceScratch_.input;
  if (!CutPolygon(outline.data(), static_cast<int>(outline.size()), pieceScratch_, pieces_))
    return false;
  for (ShapePiece& piece : pieces_) piece.polygon.Set(piece.vertices, piece.count);
  return true;
}

// Compares kind and vertex count piece by piece, not sizes. A resized box still matches with 4 and
// 4 vertices; a box turned triangle does not. A record without fixtures fails on the count, which
// sends a first build to fixture creation.
bool WorldImpl::FixturesMatchPieces(const ColliderRecord& record) const {
  if (record.fixtures.size() != pieces_.size()) return false;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const b2Shape& shape = *record.fixtures[i]->GetShape();
    const ShapePiece& piece = pieces_[i];
    if (piece.circle != (shape.GetType() == b2Shape::e_circle)) return false;
    // Uses the count in the finished polygon, since Box2D's Set may weld or drop vertices it was
    // given.
    if (!piece.circle && static_cast<const b2PolygonShape&>(shape).m_count != piece.polygon.m_count)
      return false;
  }
  return true;
}

namespace {
// Returns values fit for Box2D, whatever the material holds: bounciness 1.5 becomes 1, NaN becomes
// 0, and negative or infinite friction becomes the default. `warned` and `warnedVersion` are the
// caller's memory of the last warning and are updated here.
SurfaceValues ReadSurface(const PhysicsMaterial2D* material, Log& log,
                          const PhysicsMaterial2D*& warned, std::uint32_t& warnedVersion) {
  SurfaceValues values;
  if (material == nullptr) return values;
  values.friction = material->Friction();
  values.bounciness = material->Bounciness();
  // The negated form also catches NaN, for which both comparisons are false.
  const bool badBounce = !(values.bounciness >= 0.0f && values.bounciness <= 1.0f);
  const bool badFriction = !(values.friction >= 0.0f) || !std::isfinite(values.friction);
  if (badBounce)
    values.bounciness =
        std::isnan(values.bounciness) ? 0.0f : std::clamp(values.bounciness, 0.0f, 1.0f);
  if (badFriction) values.friction = PhysicsMaterial2D::kDefaultFriction;
  // Many colliders share a material: one warning per change is enough.
  if ((badBounce || badFriction) && !(warned == material && warnedVersion == material->Version())) {
    warned = material;
    warnedVersion = material->Version();
    log.Warning(
        "PhysicsMaterial2D '{}': bounciness {} (0 to 1) or friction {} (0 or more) out of range; "
        "using {} and {}",
        material->Name(), material->Bounciness(), material->Friction(), values.bounciness,
        values.friction);
  }
  return values;
}
}  // namespace

void WorldImpl::Rebuild(ColliderRecord& record) {
  BodyRecord& body = *record.body;
  // Noted even when the build fails, so that later scale checks compare against this attempt.
  record.builtScale = record.node->LossyScale();
  record.nodeVersion = record.node->TransformVersion();
  if (!BuildPieces(record)) {
    // Bad settings are worth a line; a node scaled down to nothing (an animation growing it from
    // zero) is not.
    if (!record.warnedDegenerate && !BuildPieces(record, true)) {
      // Stays set until a build succeeds, so repeated failures log once. A valid box on a node of
      // scale zero passes the unscaled test and logs nothing.
      record.warnedDegenerate = true;
      log_.Warning(
          "Collider on '{}': its shape is too small or has no area; it collides with nothing",
          record.node->Name());
    }
    // The old shape must not go on colliding once the new one cannot be built.
    if (!record.fixtures.empty()) {
      DestroyFixtures(record);
      ApplyMass(body);
    }
    return;
  }
  record.warnedDegenerate = false;

  if (FixturesMatchPieces(record)) {
    // Same pieces, new sizes: change the shapes in place so that touching contacts go on.
    for (size_t i = 0; i < pieces_.size(); ++i) {
      b2Shape* shape = record.fixtures[i]->GetShape();
      // The casts hold because FixturesMatchPieces has checked each fixture's kind against the
      // piece at the same index.
      if (pieces_[i].circle) {
        *static_cast<b2CircleShape*>(shape) = pieces_[i].circleShape;
      } else {
        *static_cast<b2PolygonShape*>(shape) = pieces_[i].polygon;
      }
    }
    // The new sizes change the area, and with it the centre and inertia that Box2D derives.
    ApplyMass(body);
    // Moving the body onto itself refreshes the fixtures' bounds in the broad phase.
    body.body->SetTransform(body.body->GetPosition(), body.body->GetAngle());
    return;
  }

  DestroyFixtures(record);
  // Set after DestroyFixtures, which clears it, and before new contacts can begin: BeginContact
  // and EndContact must see the same value, or the pair's touching count would go wrong.
  record.multi = pieces_.size() > 1;
  const SurfaceValues surface =
      ReadSurface(record.material, log_, warnedMaterial_, warnedMaterialVersion_);
  for (const ShapePiece& piece : pieces_) {
    b2FixtureDef def;
    // CreateFixture clones the shape, so pieces_ is free for the next collider.
    def.shape = piece.circle ? static_cast<const b2Shape*>(&piece.circleShape) : &piece.polygon;
    // Equal density makes each piece count by its area; ApplyMass then scales the total to the
    // Rigidbody2D's mass.
    def.density = 1.0f;
    def.friction = surface.friction;
    def.restitution = surface.bounciness;
    def.isSensor = record.collider->trigger_;
    // Contact callbacks receive fixtures, and this pointer leads them back to the collider's
    // record. Records are allocated singly, so the address holds while colliders_ is reordered.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    record.fixtures.push_back(body.body->CreateFixture(&def));
  }
  ApplyMass(body);
}

void WorldImpl::ApplyMaterial(ColliderRecord& record) {
  record.material = record.collider->material_.get();
  record.materialVersion = record.material ? record.material->Version() : 0;
  const SurfaceValues surface =
      ReadSurface(record.material, log_, warnedMaterial_, warnedMaterialVersion_);
  for (b2Fixture* fixture : record.fixtures) {
    fixture->SetFriction(surface.friction);
    fixture->SetRestitution(surface.bounciness);
  }
  // Box2D mixes a contact's values when the contact begins; touching contacts mix again.
  for (b2ContactEdge* edge = record.body->body->GetContactList(); edge != nullptr;
       edge = edge->next) {
    b2Contact& contact = *edge->contact;
    // The list holds the contacts of the whole body, so those of its other colliders are skipped.
    if (RecordOf(contact.GetFixtureA()) == &record || RecordOf(contact.GetFixtureB()) == &record) {
      contact.ResetFriction();
      contact.ResetRestitution();
    }
  }
}

void WorldImpl::ApplyTrigger(ColliderRecord& record) {
  for (b2Fixture* fixture : record.fixtures) fixture->SetSensor(record.collider->trigger_);
  // A trigger that stops being one while it overlaps goes on touching without a new begin.
  for (b2ContactEdge* edge = record.body->body->GetContactList(); edge != nullptr;
       edge = edge->next) {
    b2Contact* contact = edge->contact;
    const b2Fixture* a = contact->GetFixtureA();
    const b2Fixture* b = contact->GetFixtureB();
    ColliderRecord* ra = RecordOf(a);
    ColliderRecord* rb = RecordOf(b);
    // Puts such contacts among the touching pairs, so that stays can be reported for them.
    // Contacts that have just become triggers need no step here, as GatherStays skips sensors.
    if ((ra == &record || rb == &record) && contact->IsTouching() && !a->IsSensor() &&
        !b->IsSensor())
      AddTouching(*contact, *ra, *rb);
  }
}

// Queued events point at records. During delivery a later event may still name this one, so it is
// kept until Deliver ends, and the null collider makes Resolve drop that event.
void WorldImpl::Retire(ColliderRecord* record) {
  record->collider = nullptr;
  if (delivering_) {
    retired_.push_back(record);
  } else {
    FreeColliderRecord(record);
  }
}

// The retired list grows ahead of need: if it has room for 4, making the fifth record reserves 10.
ColliderRecord* WorldImpl::NewColliderRecord() {
  ColliderRecord* record = colliderRecords_.Take();
  // Room to retire every record made, so that retiring during delivery never allocates either.
  if (colliderRecords_.Made() > retired_.capacity()) retired_.reserve(2 * colliderRecords_.Made());
  return record;
}

// The two lists named keep their storage, so the next collider to get this record can refill them
// without allocating.
void WorldImpl::FreeColliderRecord(ColliderRecord* record) {
  colliderRecords_.Give(record, &ColliderRecord::fixtures, &ColliderRecord::pairs);
}

// The filter reads the layer from the record, so a changed layer must be stored there before the
// next step filters the contacts.
void WorldImpl::Refilter(ColliderRecord& record) {
  for (b2Fixture* fixture : record.fixtures) fixture->Refilter();
  // Filtering happens when a contact is updated; wake both sides so that it is.
  b2Body& body = *record.body->body;
  // Box2D updates a contact only if one of its bodies is awake and not static. For a static body,
  // waking the other side below is what counts.
  if (body.GetType() != b2_staticBody) body.SetAwake(true);
  for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next)
    edge->other->SetAwake(true);
}

}  // namespace engine::physics_detail
