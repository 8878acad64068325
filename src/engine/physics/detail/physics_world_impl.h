// Private to the physics module: the Box2D world behind PhysicsWorld and the records that tie its
// bodies and fixtures to nodes and components. Components own nothing of Box2D; the world owns
// every record, and components point at theirs.
#pragma once

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/contact_set.h"
#include "engine/physics/detail/polygon_pieces.h"
#include "engine/physics/detail/record_pool.h"
#include "engine/physics/physics_layers.h"

namespace engine {
class Engine;
class Log;
class Node;
class PhysicsWorld;
class PhysicsMaterial2D;
class Rigidbody2D;
class Scene;
}  // namespace engine

namespace engine::physics_detail {

struct ColliderRecord;

/// One Box2D body and the node it follows: a Rigidbody2D's, or the own static body of a collider
/// without one. What contact delivery reads for every event starts a cache line.
struct alignas(64) BodyRecord {
  b2Body* body = nullptr;
  Node* node = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null for a collider's own static body
  int slot = -1;                     // index in WorldImpl::bodies_
  bool simulated = false;            // as BodySlot::enabled, for the event checks
  b2Vec2 savedVelocity{0.0f, 0.0f};  // a swept body's own velocities, given back after the step
  float savedAngularVelocity = 0.0f;
  std::vector<ColliderRecord*> colliders;
};

/// The per-step data of a body, kept in one flat array of 32 bytes each: what the node sync and
/// the write-back read.
struct BodySlot {
  BodyRecord* record = nullptr;
  b2Body* body = nullptr;
  Node* node = nullptr;
  std::uint32_t version = 0;  // node transform version mirrored into the body
  bool enabled = false;       // simulated
  bool moving = false;        // dynamic or kinematic
  bool swept = false;         // kinematic body travelling to its node during this step
  bool hasChildColliders = false;
};

/// Touching fixture contacts between a collider made of several pieces and another collider, so
/// that the pair reports one enter and one stay per step however many pieces touch.
struct PairCount {
  ColliderRecord* other = nullptr;
  int touching = 0;
  std::uint32_t beganStep = 0;
  std::uint32_t stayStep = 0;
};

/// The fixtures of one collider on its body. What every step reads (the collider sync, the contact
/// filter and delivery) comes first and starts a cache line; shapes and pairs follow.
struct alignas(64) ColliderRecord {
  Collider* collider = nullptr;  // null once detached (a record retired during delivery)
  Node* node = nullptr;
  BodyRecord* body = nullptr;
  const PhysicsMaterial2D* material = nullptr;
  std::uint32_t materialVersion = 0;
  std::uint32_t nodeVersion = 0;  // colliders below their body's node: node version mirrored
  int layer = 0;
  int slot = -1;  // index in WorldImpl::colliders_
  bool onBodyNode = true;
  bool multi = false;        // more than one fixture
  bool onRigidbody = false;  // its body is a Rigidbody2D's
  bool receives = false;     // MayReceive, as of this step's collider sync
  bool warnedDegenerate = false;
  std::vector<b2Fixture*> fixtures;
  std::vector<PairCount> pairs;  // kept by the pair's owner, see WorldImpl::PairOf
  Vec3 builtScale{1.0f, 1.0f, 1.0f};
};

/// The world points of a contact: an enter's taken inside the step; a stay's read from its Box2D
/// contact only when a handler first asks (building them for every stay cost more than the rest
/// of the delivery), and none if the pair parted meanwhile.
struct ContactPoints {
  const WorldImpl* world = nullptr;
  mutable b2Contact* contact = nullptr;  // while not yet read
  mutable bool read = false;
  mutable std::uint8_t count = 0;
  mutable Vec2 points[2];
  mutable Vec2 normal;  // from A towards B

  /// Takes the points from `source` now.
  void Take(b2Contact& source) const;
  /// Reads them from the contact if not done yet (the contact must still touch).
  void Read() const;
};

/// A contact event of one step, queued inside the Box2D step and delivered after it. Records
/// detached while events are delivered are kept (retired) until the delivery ends, so that the
/// events' pointers stay valid and read as detached.
struct ContactEvent {
  enum class Kind : std::uint8_t { kEnter, kStay, kTrigger };
  Kind kind = Kind::kEnter;
  ColliderRecord* a = nullptr;
  ColliderRecord* b = nullptr;
  ContactPoints points;
  Vec2 velocityA;
  Vec2 velocityB;
};

class WorldImpl final : public b2ContactListener, public b2ContactFilter {
 public:
  WorldImpl(PhysicsWorld& owner, Engine& engine);
  ~WorldImpl() override;
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  Log& GetLog() const { return log_; }
  b2World& World() { return world_; }
  const b2World& World() const { return world_; }
  int StepCount() const { return static_cast<int>(stepIndex_); }
  /// Whether the contact still touches (a handler may have parted the pair since the step).
  bool Touching(const b2Contact* contact) const { return touching_.Contains(contact); }

  void Step(float seconds);

  // --- bodies (physics_bodies.cpp) ---
  /// The body of `rigidbody`, made (not yet simulated) if it has none.
  BodyRecord& EnsureBody(Rigidbody2D& rigidbody);
  /// Removes the body; its colliders find a new body at the next step.
  void RemoveBody(Rigidbody2D& rigidbody);
  void SetSimulated(Rigidbody2D& rigidbody, bool simulated);
  void ApplyType(Rigidbody2D& rigidbody);
  void ApplyMass(BodyRecord& body);

  // --- colliders (physics_colliders.cpp) ---
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void Rebuild(ColliderRecord& record);
  void ApplyMaterial(ColliderRecord& record);
  void ApplyTrigger(ColliderRecord& record);

  // --- layers ---
  bool LayersCollide(int a, int b) const { return (collides_[a] >> b) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);

  // --- queries (physics_queries.cpp) ---
  Collider* OverlapPoint(Vec2 point, LayerMask mask) const;
  bool Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
               RaycastHit2D& hit) const;

  static ColliderRecord* RecordOf(const b2Fixture* fixture) {
    // Box2D 2.4 offers the user data of const fixtures only through a non-const call, and keeps
    // it as an integer.
    return reinterpret_cast<ColliderRecord*>(  // NOLINT(performance-no-int-to-ptr)
        const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
  }

 private:
  // b2ContactListener / b2ContactFilter: called inside the Box2D step (EndContact also when a
  // body or fixture goes between steps).
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  // Step phases.
  void AttachPending();
  void SyncBodiesFromNodes(float seconds);
  void PushTransform(BodySlot& slot, float seconds);
  void SyncColliders();
  void WriteBack();
  void GatherStays();
  void Deliver();

  // Bodies and colliders.
  BodyRecord& AddBodyRecord(b2Body* body, Node& node, Rigidbody2D* rigidbody, bool enabled);
  void RemoveBodyRecord(BodyRecord& record);
  /// A record as new, the storage of one given back before when there is one: rows of blocks
  /// come and go all game long, and their records cost no allocation once warm.
  ColliderRecord* NewColliderRecord();
  /// Keeps a record that nothing points at any more for the next collider.
  void FreeColliderRecord(ColliderRecord* record);
  void RefreshChildFlag(BodyRecord& record);
  void DestroyFixtures(ColliderRecord& record);
  void Refilter(ColliderRecord& record);
  /// Fills pieces_ with the collider's shapes in its body's space (or, with `unscaled`, in its
  /// node's space without the node's scale); false when the shape is too small or flat.
  bool BuildPieces(const ColliderRecord& record, bool unscaled = false);
  bool FixturesMatchPieces(const ColliderRecord& record) const;

  // Contacts.
  PairCount* PairOf(ColliderRecord* a, ColliderRecord* b, bool add);
  void Queue(ContactEvent::Kind kind, b2Contact& contact, ColliderRecord& a, ColliderRecord& b);
  /// False when the collider's node (and its body's) hold nothing but colliders and the body:
  /// no component there handles a contact, so a stay of a pair with no receiver on either side
  /// is not queued.
  static bool MayReceive(const ColliderRecord& record);
  /// Lists a contact that started touching (not a trigger's), marked listened to when either
  /// side may receive its events.
  void AddTouching(b2Contact& contact, ColliderRecord& a, ColliderRecord& b);
  /// Marks again which touching pairs of the record's body are listened to, after its receive
  /// flag changed.
  void RefreshListened(const ColliderRecord& record);
  /// The event side's collider, or nullptr when it was detached or deactivated meanwhile.
  static Collider* Resolve(const ColliderRecord& record);
  void Retire(ColliderRecord* record);

  PhysicsWorld& owner_;
  Scene& scene_;
  Log& log_;
  b2World world_;
  LayerMask collides_[kLayerCount];

  std::vector<BodySlot> bodies_;
  std::vector<ColliderRecord*> colliders_;
  std::vector<Ref<Collider>> pendingAttach_;
  std::vector<ContactEvent> events_;
  ContactSet touching_;                         // touching contacts without triggers
  std::vector<b2Contact*> begunThisStep_;       // single-piece pairs whose enter came this step
  std::vector<ColliderRecord*> retired_;        // detached during delivery, freed after it
  RecordPool<ColliderRecord> colliderRecords_;  // freed records, kept for reuse
  RecordPool<BodyRecord> bodyRecords_;
  std::vector<ShapePiece> pieces_;  // scratch of BuildPieces
  PieceScratch pieceScratch_;
  std::uint32_t stepIndex_ = 0;
  bool stepping_ = false;
  bool delivering_ = false;
  const PhysicsMaterial2D* warnedMaterial_ = nullptr;
  std::uint32_t warnedMaterialVersion_ = 0;
};

}  // namespace engine::physics_detail
