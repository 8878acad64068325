// Contacts: Box2D's listener and filter (inside the step), the stays gathered after it, and the
// delivery of everything queued to the components of both nodes.
#include <algorithm>
#include <functional>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/physics_world_impl.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::physics_detail {

// --- inside the Box2D step --------------------------------------------------------------------

bool WorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return LayersCollide(RecordOf(a)->layer, RecordOf(b)->layer);
}

PairCount* WorldImpl::PairOf(ColliderRecord* a, ColliderRecord* b, bool add) {
  // The count lives with a collider of several pieces; with two such, with the lower address, so
  // that both orders of a fixture pair find the same count.
  ColliderRecord* owner = a->multi && (!b->multi || std::less<>{}(a, b)) ? a : b;
  ColliderRecord* other = owner == a ? b : a;
  for (PairCount& pair : owner->pairs) {
    if (pair.other == other) return &pair;
  }
  if (!add) return nullptr;
  PairCount& pair = owner->pairs.emplace_back();
  pair.other = other;
  return &pair;
}

void WorldImpl::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ColliderRecord* a = RecordOf(fa);
  ColliderRecord* b = RecordOf(fb);
  const bool sensor = fa->IsSensor() || fb->IsSensor();
  if (a->multi || b->multi) {
    PairCount* pair = PairOf(a, b, true);
    if (pair->touching++ > 0) return;  // the pair already touches through another piece
    pair->beganStep = stepIndex_;
  } else if (!sensor) {
    begunThisStep_.push_back(contact);
  }
  if (!sensor) AddTouching(*contact, *a, *b);
  Queue(sensor ? ContactEvent::Kind::kTrigger : ContactEvent::Kind::kEnter, *contact, *a, *b);
}

void WorldImpl::EndContact(b2Contact* contact) {
  touching_.Erase(contact);
  ColliderRecord* a = RecordOf(contact->GetFixtureA());
  ColliderRecord* b = RecordOf(contact->GetFixtureB());
  if (!a->multi && !b->multi) return;
  PairCount* pair = PairOf(a, b, false);
  if (pair == nullptr || --pair->touching > 0) return;
  ColliderRecord* owner = a->multi && (!b->multi || std::less<>{}(a, b)) ? a : b;
  std::erase_if(owner->pairs, [pair](const PairCount& p) { return &p == pair; });
}

void WorldImpl::Queue(ContactEvent::Kind kind, b2Contact& contact, ColliderRecord& a,
                      ColliderRecord& b) {
  ContactEvent& event = events_.emplace_back();
  event.kind = kind;
  event.a = &a;
  event.b = &b;
  // The fixtures' bodies are the records' (and already in cache).
  const b2Vec2 va = contact.GetFixtureA()->GetBody()->GetLinearVelocity();
  const b2Vec2 vb = contact.GetFixtureB()->GetBody()->GetLinearVelocity();
  event.velocityA = {va.x, va.y};
  event.velocityB = {vb.x, vb.y};
  event.points.world = this;
  switch (kind) {
    case ContactEvent::Kind::kTrigger:
      event.points.read = true;  // none
      break;
    case ContactEvent::Kind::kEnter:
      event.points.Take(contact);
      break;
    case ContactEvent::Kind::kStay:
      event.points.contact = &contact;
      break;
  }
}

void ContactPoints::Take(b2Contact& source) const {
  read = true;
  contact = nullptr;
  b2WorldManifold manifold;
  source.GetWorldManifold(&manifold);
  const int n = std::min(source.GetManifold()->pointCount, 2);
  count = static_cast<std::uint8_t>(n);
  for (int i = 0; i < n; ++i) points[i] = {manifold.points[i].x, manifold.points[i].y};
  normal = n > 0 ? Vec2{manifold.normal.x, manifold.normal.y} : Vec2{};
}

void ContactPoints::Read() const {
  if (read) return;
  if (contact != nullptr && world->Touching(contact)) {
    Take(*contact);
  } else {
    read = true;
    count = 0;
    normal = {};
  }
}

// --- after the step ---------------------------------------------------------------------------

namespace {

/// False when a side's collider node, and its body's node, hold nothing but that collider and that
/// body: colliders and bodies handle no contacts, so no component there would be called.
bool NodesMayReceive(const Node& colliderNode, const Node& bodyNode, bool hasRigidbody) {
  if (&bodyNode != &colliderNode)
    return colliderNode.ComponentCount() > 1 || bodyNode.ComponentCount() > 1;
  return colliderNode.ComponentCount() > (hasRigidbody ? 2 : 1);
}

/// Whether a touching pair is listened to: either side may receive its events.
bool Heard(const ColliderRecord& a, const ColliderRecord& b) {
  return a.receives || b.receives;
}

}  // namespace

bool WorldImpl::MayReceive(const ColliderRecord& record) {
  // The record knows whether the body is on its node (then its body record is not read) and is a
  // Rigidbody2D's.
  const Node& bodyNode = record.onBodyNode ? *record.node : *record.body->node;
  return NodesMayReceive(*record.node, bodyNode, record.onRigidbody);
}

void WorldImpl::AddTouching(b2Contact& contact, ColliderRecord& a, ColliderRecord& b) {
  touching_.Insert(&contact, &a, &b, Heard(a, b));
}

void WorldImpl::RefreshListened(const ColliderRecord& record) {
  for (b2ContactEdge* edge = record.body->body->GetContactList(); edge != nullptr;
       edge = edge->next) {
    const int index = touching_.IndexOf(edge->contact);
    if (index < 0) continue;
    const Touch& touch = touching_.Items()[static_cast<size_t>(index)];
    touching_.SetListened(index, Heard(*touch.a, *touch.b));
  }
}

void WorldImpl::GatherStays() {
  // No handler has run since the colliders' receive flags, and with them the touching pairs'
  // marks, were taken at the step's start.
  const std::vector<std::uint8_t>& listened = touching_.Listened();
  for (size_t i = 0; i < listened.size(); ++i) {
    if (listened[i] == 0) continue;  // nobody to tell
    const Touch& touch = touching_.Items()[i];
    ColliderRecord* a = touch.a;
    ColliderRecord* b = touch.b;
    b2Contact* contact = touch.contact;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) continue;
    // Sleeping pairs rest; they report nothing until something wakes them.
    if (!fa->GetBody()->IsAwake() && !fb->GetBody()->IsAwake()) continue;
    if (a->multi || b->multi) {
      PairCount* pair = PairOf(a, b, false);
      if (pair == nullptr || pair->beganStep == stepIndex_ || pair->stayStep == stepIndex_)
        continue;
      pair->stayStep = stepIndex_;
    } else if (std::binary_search(begunThisStep_.begin(), begunThisStep_.end(), contact)) {
      continue;  // entered this step: the enter stands for it
    }
    Queue(ContactEvent::Kind::kStay, *contact, *a, *b);
  }
}

Collider* WorldImpl::Resolve(const ColliderRecord& record) {
  // Detached (a record made again since is another record) or its body taken out meanwhile.
  if (record.collider == nullptr || !record.body->simulated) return nullptr;
  return record.collider;
}

namespace {

bool DestructionPending(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    if (n->IsDestroyRequested()) return true;
  }
  return false;
}

/// One side of an event: its collider and node, its body's node, and its rigidbody if any.
struct Side {
  Collider* collider = nullptr;
  Node* colliderNode = nullptr;
  Node* bodyNode = nullptr;
  Rigidbody2D* rigidbody = nullptr;
};

Side SideOf(Collider& collider, const ColliderRecord& record) {
  return {&collider, record.node, record.body->node, record.body->rigidbody};
}

bool SideMayReceive(const Side& side) {
  return NodesMayReceive(*side.colliderNode, *side.bodyNode, side.rigidbody != nullptr);
}

/// Calls `step` on every enabled component of the receiving side's collider node, and of its
/// body's node when that is another node.
template <class Step>
void ToReceivers(Scene& scene, const Side& side, Step step) {
  Node* nodes[2] = {side.colliderNode, side.bodyNode};
  if (nodes[1] == nodes[0]) nodes[1] = nullptr;
  for (Node* node : nodes) {
    if (node == nullptr || DestructionPending(*node)) continue;
    // Handlers may add components; those wait for the next event.
    const int count = node->ComponentCount();
    for (int i = 0; i < count; ++i) {
      Component* component = node->ComponentAt(i);
      // The side's own collider and body have no contact handlers: skipped without a call.
      if (component == side.collider || component == side.rigidbody) continue;
      if (!component->IsActiveAndEnabled() || component->IsDestroyRequested()) continue;
      scene.Guard([&] { step(*component); });
    }
  }
}

Collision CollisionFor(const ContactEvent& event, const Side& self, const Side& other,
                       bool selfIsA) {
  Collision collision;
  collision.collider = other.collider;
  collision.node = other.colliderNode;
  collision.rigidbody = other.rigidbody;
  collision.thisCollider = self.collider;
  // Box2D's normal points from A to B; each side gets it pointing towards itself.
  collision.SetPending(&event.points, selfIsA);
  collision.relativeVelocity =
      selfIsA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
  return collision;
}

}  // namespace

void WorldImpl::Deliver() {
  // Handlers may queue nothing (only steps queue), so the list stays as it is while it is walked.
  delivering_ = true;
  for (size_t i = 0; i < events_.size(); ++i) {
    const ContactEvent& event = events_[i];
    Collider* ca = Resolve(*event.a);
    Collider* cb = Resolve(*event.b);
    if (ca == nullptr || cb == nullptr) continue;
    // A handler may have switched the pair's layers apart.
    if (!LayersCollide(event.a->layer, event.b->layer)) continue;
    // Both sides are fixed before any handler runs: handlers may detach either collider.
    const Side a = SideOf(*ca, *event.a);
    const Side b = SideOf(*cb, *event.b);
    switch (event.kind) {
      // Each side is asked just before its handlers run: the other side's may add receivers.
      case ContactEvent::Kind::kTrigger:
        if (SideMayReceive(a))
          ToReceivers(scene_, a, [&](Component& c) { c.OnTriggerEnter(*b.collider); });
        if (SideMayReceive(b))
          ToReceivers(scene_, b, [&](Component& c) { c.OnTriggerEnter(*a.collider); });
        break;
      case ContactEvent::Kind::kEnter:
      case ContactEvent::Kind::kStay: {
        const auto handler = event.kind == ContactEvent::Kind::kEnter ? &Component::OnCollisionEnter
                                                                      : &Component::OnCollisionStay;
        if (SideMayReceive(a)) {
          const Collision forA = CollisionFor(event, a, b, true);
          ToReceivers(scene_, a, [&](Component& c) { (c.*handler)(forA); });
        }
        if (SideMayReceive(b)) {
          const Collision forB = CollisionFor(event, b, a, false);
          ToReceivers(scene_, b, [&](Component& c) { (c.*handler)(forB); });
        }
        break;
      }
    }
  }
  events_.clear();
  delivering_ = false;
  for (ColliderRecord* record : retired_) FreeColliderRecord(record);
  retired_.clear();
}

}  // namespace engine::physics_detail

namespace engine {

Collision::Collision(const Collision& other) {
  *this = other;
}

Collision& Collision::operator=(const Collision& other) {
  if (this == &other) return *this;
  other.Settle();
  collider = other.collider;
  node = other.node;
  rigidbody = other.rigidbody;
  thisCollider = other.thisCollider;
  relativeVelocity = other.relativeVelocity;
  pending_ = nullptr;
  flip_ = false;
  contactCount_ = other.contactCount_;
  points_ = other.points_;
  normal_ = other.normal_;
  return *this;
}

int Collision::ContactCount() const {
  Settle();
  return contactCount_;
}

Vec2 Collision::Point(int index) const {
  Settle();
  return index >= 0 && index < contactCount_ ? points_[static_cast<size_t>(index)] : Vec2{};
}

Vec2 Collision::Normal() const {
  Settle();
  return normal_;
}

void Collision::SetPending(const physics_detail::ContactPoints* source, bool flipNormal) {
  pending_ = source;
  flip_ = flipNormal;
}

void Collision::Settle() const {
  if (pending_ == nullptr) return;
  pending_->Read();
  contactCount_ = pending_->count;
  points_ = {pending_->points[0], pending_->points[1]};
  normal_ = flip_ ? pending_->normal * -1.0f : pending_->normal;
  pending_ = nullptr;
}

}  // namespace engine
