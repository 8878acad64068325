// PhysicsMaterial2D: bounciness and friction, shared by many colliders. Game code makes one with
// MakePhysicsMaterial, keeps the SharedPhysicsMaterial handle and gives it to colliders; a change
// reaches every collider using it, touching contacts included, at the next physics step.
// Needs nothing but the standard library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class PhysicsMaterial2D {
 public:
  /// Friction of colliders without a material, and of new materials unless given.
  static constexpr float kDefaultFriction = 0.4f;

  explicit PhysicsMaterial2D(std::string name = {}, float bounciness = 0.0f,
                             float friction = kDefaultFriction)
      : name_(std::move(name)), bounciness_(bounciness), friction_(friction) {}

  const std::string& Name() const { return name_; }

  /// Restitution: 0 stops a hit dead, 1 bounces back at full speed. The world clamps values
  /// outside 0 to 1 (with a warning) when it applies them. A contact takes the larger of its two
  /// colliders' bouncinesses.
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ++version_;
  }

  /// Coulomb friction coefficient, 0 or more (a contact mixes its two as the square root of the
  /// product).
  float Friction() const { return friction_; }
  void SetFriction(float friction) {
    friction_ = friction;
    ++version_;
  }

  /// Bumped by every change; colliders compare it to notice changes.
  std::uint32_t Version() const { return version_; }

 private:
  std::string name_;
  float bounciness_;
  float friction_;
  std::uint32_t version_ = 1;
};

/// The handle game code and colliders hold: the material lives while anyone holds it.
using SharedPhysicsMaterial = std::shared_ptr<PhysicsMaterial2D>;

/// A new shared material.
inline SharedPhysicsMaterial MakePhysicsMaterial(
    std::string name, float bounciness, float friction = PhysicsMaterial2D::kDefaultFriction) {
  return std::make_shared<PhysicsMaterial2D>(std::move(name), bounciness, friction);
}

}  // namespace engine
