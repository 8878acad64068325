// BurstParticles: the look of a block's burst. The sprites of its node's children fly straight out
// from the centre, each along its own fixed direction evenly round the circle, slowing to half
// speed and fading out over `life` seconds of game time; a child named "Ring" grows and fades
// instead. It moves nothing after that; MonoDestroy on the same node removes the effect. It draws
// no random numbers, so it leaves the game's random sequence alone.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace dribo::scene {

class BurstParticles : public engine::Component {
 public:
  static constexpr const char* kRingNode = "Ring";

  /// Seconds of game time the burst lasts.
  float life = 0.45f;
  /// World units per second outwards.
  float speed = 2.6f;
  /// How much the ring grows over the life, in multiples of its size.
  float ringGrowth = 1.2f;
  /// Degrees per second each piece turns as it flies.
  float spin = 360.0f;

  void Start() override;
  void Update() override;

 private:
  struct Particle {
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Vec2 direction;  // unit; zero for the ring
    float alpha = 1.0f;
  };

  // Fixed room for the template's pieces and its ring: a recycled burst allocates nothing.
  static constexpr int kMaxParticles = 16;
  std::array<Particle, kMaxParticles> particles_{};
  int count_ = 0;
  float age_ = 0.0f;
};

}  // namespace dribo::scene
