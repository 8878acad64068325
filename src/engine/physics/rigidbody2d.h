// Rigidbody2D: makes its node a simulated body of the PhysicsWorld. Colliders on the node and
// below it (down to the next Rigidbody2D) are its shapes. A dynamic body moves under gravity,
// forces and contacts and writes its position and rotation back to the node after every step; a
// kinematic body moves only by its velocity or when code (a tween) moves its node, and then it
// pushes dynamic bodies out of its way; a static body stays where its node is.
//
// The body exists while the component is live and enabled and its node active: deactivating the
// node or disabling the component stops its simulation at once; destroying either removes it.
// Settings made before the body exists (in a template, before the scene plays) are kept and
// applied when it is made; copies keep the original's settings and current velocities and get a
// body of their own. Units: world units, seconds, degrees.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;

namespace physics_detail {
struct BodyRecord;
class WorldImpl;
}  // namespace physics_detail

enum class BodyType2D : unsigned char { kDynamic, kKinematic, kStatic };

enum class ForceMode2D : unsigned char {
  kForce,    ///< world units * mass / s^2, applied over the next step
  kImpulse,  ///< world units * mass / s, applied at once
};

class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  BodyType2D BodyType() const { return settings_.type; }
  void SetBodyType(BodyType2D type);
  /// Kinematic or dynamic; may be switched at any time (contacts of the body start afresh).
  bool IsKinematic() const { return settings_.type == BodyType2D::kKinematic; }
  void SetKinematic(bool kinematic);

  /// Linear velocity, world units per second.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Angular velocity, degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Multiplies the world's gravity for this body (0: no gravity). Default 1.
  float GravityScale() const { return settings_.gravityScale; }
  void SetGravityScale(float scale);

  /// Mass of the body, spread evenly over its shapes. Default 1; must be above 0.
  float Mass() const { return settings_.mass; }
  void SetMass(float mass);

  /// Velocity damping per second (0: none). Defaults 0 and 0.05.
  float LinearDrag() const { return settings_.linearDrag; }
  void SetLinearDrag(float drag);
  float AngularDrag() const { return settings_.angularDrag; }
  void SetAngularDrag(float drag);

  /// Continuous collision against other moving bodies too, for fast small bodies (a bullet never
  /// passes through what it hits). Off by default; moving bodies never pass through static ones.
  bool IsBullet() const { return settings_.bullet; }
  void SetBullet(bool bullet);

  /// Keeps the body from turning.
  bool FreezeRotation() const { return settings_.freezeRotation; }
  void SetFreezeRotation(bool freeze);

  /// Pushes a dynamic body through its centre of mass. Does nothing while the body is not
  /// simulated or not dynamic.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::kForce);

  /// True while the body takes part in the simulation.
  bool IsSimulated() const;
  /// True unless the body has come to rest and sleeps (it wakes on any push).
  bool IsAwake() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class physics_detail::WorldImpl;

  struct Settings {
    BodyType2D type = BodyType2D::kDynamic;
    Vec2 velocity;
    float angularVelocity = 0.0f;  // degrees per second
    float gravityScale = 1.0f;
    float mass = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool bullet = false;
    bool freezeRotation = false;
  };

  /// Writes a refused setting to the log.
  void Refuse(const char* setting, float value) const;
  void SetDrag(float& field, const char* setting, float drag);

  Settings settings_;
  physics_detail::BodyRecord* record_ = nullptr;  // owned by the world; null without a body
  PhysicsWorld* world_ = nullptr;
  bool simulated_ = false;  // between OnEnable and OnDisable
};

}  // namespace engine
