/*
 * Holds a body's settings and passes them on to a Box2D body while one exists. Setters store a
 * value in settings_ first, then apply it to the body if record_ is set, so the same calls work
 * before and after the body is made. Velocities are read from the live body when there is one,
 * since the simulation changes them and settings_ keeps only the last stored value. world_ is used
 * only where record_ is not null.
 */
#include "engine/physics/rigidbody2d.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/detail/physics_world_impl.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

// Only the settings are copied: record_ and world_ start null, so the copy never shares the
// original's body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : Component(other), settings_(other.settings_) {
  // A duplicate moves on as the original moves now.
  settings_.velocity = other.Velocity();
  // The getter is used because the copied settings may be older than the body's present motion.
  settings_.angularVelocity = other.AngularVelocity();
}

Rigidbody2D::~Rigidbody2D() {
  if (record_ != nullptr) world_->Impl().RemoveBody(*this);
}

// Reaches the world through the engine, since world_ may still be null before the first body is
// made.
void Rigidbody2D::OnEnable() {
  simulated_ = true;
  GetEngine().Get<PhysicsWorld>().Impl().SetSimulated(*this, true);
}

// The flag is cleared even without a body; the world is told only when there is one to stop.
void Rigidbody2D::OnDisable() {
  simulated_ = false;
  if (record_ != nullptr) world_->Impl().SetSimulated(*this, false);
}

void Rigidbody2D::OnDestroy() {
  if (record_ != nullptr) world_->Impl().RemoveBody(*this);
}

void Rigidbody2D::Refuse(const char* setting, float value) const {
  GetEngine().GetLog().Warning("Rigidbody2D on '{}': {} {} refused", GetNode().Name(), setting,
                               value);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
  if (settings_.type == type) return;
  // A body keeps its velocity across the change; Box2D clears it for static bodies.
  settings_.velocity = Velocity();
  // Both velocities must be saved before ApplyType runs, while the body still has them.
  settings_.angularVelocity = AngularVelocity();
  settings_.type = type;
  if (record_ != nullptr) world_->Impl().ApplyType(*this);
}

void Rigidbody2D::SetKinematic(bool kinematic) {
  SetBodyType(kinematic ? BodyType2D::kKinematic : BodyType2D::kDynamic);
}

Vec2 Rigidbody2D::Velocity() const {
  if (record_ == nullptr) return settings_.velocity;
  const b2Vec2 v = record_->body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (!Finite(velocity)) {
    Refuse("velocity x", velocity.x);
    return;
  }
  settings_.velocity = velocity;
  if (record_ != nullptr) record_->body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const {
  if (record_ == nullptr) return settings_.angularVelocity;
  // Box2D works in radians per second and this class in degrees: pi on the body reads as 180 here.
  return record_->body->GetAngularVelocity() * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    Refuse("angular velocity", degreesPerSecond);
    return;
  }
  settings_.angularVelocity = degreesPerSecond;
  if (record_ != nullptr) record_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    Refuse("gravity scale", scale);
    return;
  }
  settings_.gravityScale = scale;
  if (record_ != nullptr) {
    record_->body->SetGravityScale(scale);
    // Box2D does not wake a body when its gravity scale changes, so a sleeping one would stay
    // where it rests.
    if (record_->body->GetType() == b2_dynamicBody) record_->body->SetAwake(true);
  }
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negation so that NaN fails too, along with zero and negative masses; isfinite
  // then refuses infinity.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Refuse("mass", mass);
    return;
  }
  settings_.mass = mass;
  if (record_ != nullptr) world_->Impl().ApplyMass(*record_);
}

// The field must be one of the two drags in settings_, because both are then written to the body
// from there. Zero is allowed and means no damping.
void Rigidbody2D::SetDrag(float& field, const char* setting, float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    Refuse(setting, drag);
    return;
  }
  field = drag;
  if (record_ == nullptr) return;
  record_->body->SetLinearDamping(settings_.linearDrag);
  record_->body->SetAngularDamping(settings_.angularDrag);
}

void Rigidbody2D::SetLinearDrag(float drag) {
  SetDrag(settings_.linearDrag, "linear drag", drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  SetDrag(settings_.angularDrag, "angular drag", drag);
}

void Rigidbody2D::SetBullet(bool bullet) {
  settings_.bullet = bullet;
  if (record_ != nullptr) record_->body->SetBullet(bullet);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  settings_.freezeRotation = freeze;
  if (record_ == nullptr) return;
  record_->body->SetFixedRotation(freeze);
  // Changing the fixed rotation makes Box2D recompute the mass from the shapes, so the set mass
  // has to be applied again afterwards.
  world_->Impl().ApplyMass(*record_);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!Finite(force)) {
    Refuse("force x", force.x);
    return;
  }
  // IsSimulated also guarantees that record_ is not null for the lines below. A push made without
  // a simulated body is dropped, not stored.
  if (!IsSimulated() || record_->body->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::kImpulse) {
    // With mass 2, an impulse of 6 changes the speed by 3 at once, while a force of 6 adds 0.06
    // over a step of 0.02 s. The true argument wakes a sleeping body.
    record_->body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  } else {
    record_->body->ApplyForceToCenter({force.x, force.y}, true);
  }
}

bool Rigidbody2D::IsSimulated() const {
  return record_ != nullptr && record_->body->IsEnabled();
}

bool Rigidbody2D::IsAwake() const {
  return record_ != nullptr && record_->body->IsAwake();
}

}  // namespace engine
