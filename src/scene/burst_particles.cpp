/*
 * Drives a burst from one running age. Start gathers the child sprites with their starting alpha
 * and gives each piece a direction, leaving the ring's at zero; Update advances the age and uses
 * that zero to tell growing from flying. Pieces move by steps added to their place, while scale
 * and alpha are worked out afresh from the age.
 */
#include "scene/burst_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/sprite_renderer.h"

namespace dribo::scene {

void BurstParticles::Start() {
  engine::Node& node = GetNode();
  count_ = 0;
  // The pieces are counted first because the angle between them depends on the total: with 8, they
  // start at 11.25 degrees and follow every 45.
  int pieces = 0;
  for (int i = 0; i < node.ChildCount(); ++i) {
    if (node.Child(i)->Name() != kRingNode) ++pieces;
  }
  int piece = 0;
  for (int i = 0; i < node.ChildCount(); ++i) {
    engine::Node* child = node.Child(i);
    auto* sprite = child->GetComponent<engine::SpriteRenderer>();
    if (sprite == nullptr) continue;
    ENGINE_ASSERT(count_ < kMaxParticles);
    if (count_ == kMaxParticles) break;  // more sprites than room: the rest stand still
    Particle particle;
    particle.sprite = sprite;
    particle.alpha = sprite->color.a;
    if (child->Name() != kRingNode) {
      // Evenly round the circle, the first a little off the vertical so no piece flies straight up.
      const float degrees =
          360.0f * (static_cast<float>(piece) + 0.25f) / static_cast<float>(pieces);
      particle.direction = engine::Rotate({0.0f, 1.0f}, degrees);
      ++piece;
    }
    particles_[static_cast<size_t>(count_++)] = particle;
  }
}

void BurstParticles::Update() {
  const float dt = GetEngine().GetTime().DeltaTime();
  if (dt <= 0.0f || age_ >= life) return;
  // Capping the age at life makes the last step land on t = 1, where the fade is exactly 0; later
  // frames return early.
  age_ = std::min(age_ + dt, life);
  const float t = life > 0.0f ? age_ / life : 1.0f;
  // Fades slowly at first: halfway through the life, 0.75 of the starting alpha is left.
  const float fade = 1.0f - t * t;
  for (int i = 0; i < count_; ++i) {
    Particle& particle = particles_[static_cast<size_t>(i)];
    engine::SpriteRenderer* sprite = particle.sprite.Get();
    if (sprite == nullptr) continue;
    engine::Node& node = sprite->GetNode();
    if (particle.direction == engine::Vec2{}) {
      const float grow = 1.0f + ringGrowth * t;
      node.SetLocalScale({grow, grow, 1.0f});
    } else {
      const engine::Vec3 at = node.LocalPosition();
      const engine::Vec2 step = particle.direction * (speed * dt * (1.0f - 0.5f * t));
      node.SetLocalPosition({at.x + step.x, at.y + step.y, at.z});
      node.SetLocalRotation(node.LocalRotation() + spin * dt);
    }
    sprite->color.a = particle.alpha * fade;
  }
}

}  // namespace dribo::scene
