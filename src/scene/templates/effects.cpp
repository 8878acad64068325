// Burst effect templates: a ring that grows and fades and a few pieces of the block's shape that
// fly out and fade (BurstParticles), removed a moment later by MonoDestroy.
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_names.h"
#include "engine/render/sprite_renderer.h"
#include "scene/burst_particles.h"
#include "scene/layout.h"
#include "scene/templates/templates.h"
#include "ui/mono_destroy.h"

namespace dribo::scene::templates {

namespace {

// The parts are assembled in order: ring child, shape pieces, then the two components that animate
// and remove them. The callers vary just the template name and the piece sprite; sizes, colours
// and timings come from layout constants, so a change there reaches all four bursts.
engine::Node* MakeBurst(engine::Scene& scene, const char* name, const char* pieceSprite) {
  engine::Node* burst = scene.CreateTemplate(name);

  // The child's name comes from BurstParticles, so both sides agree on which child is the ring.
  // Its sprite is the dot whatever shape the pieces have.
  auto* ring = burst->CreateChild(BurstParticles::kRingNode)
                   ->AddComponent<engine::SpriteRenderer>(engine::sprites::kDot);
  ring->size = {layout::kBurstRingSize, layout::kBurstRingSize};
  ring->color = layout::kBurstColor.WithAlpha(layout::kBurstRingAlpha);
  ring->sortingOrder = layout::kOrderEffects;

  // A count of 3 gives Piece0, Piece1 and Piece2, created after the ring.
  for (int i = 0; i < layout::kBurstParticles; ++i) {
    auto* piece = burst->CreateChild("Piece" + std::to_string(i))
                      ->AddComponent<engine::SpriteRenderer>(pieceSprite);
    piece->size = {layout::kBurstParticleSize, layout::kBurstParticleSize};
    piece->color = layout::kBurstColor;
    piece->sortingOrder = layout::kOrderEffects;
  }

  auto* particles = burst->AddComponent<BurstParticles>();
  particles->life = layout::kBurstLife;
  particles->speed = layout::kBurstSpeed;
  particles->ringGrowth = layout::kBurstRingGrowth;
  particles->spin = layout::kBurstSpin;
  // The removal delay is a separate constant from kBurstLife. Raising the life above it would
  // remove the burst before its fade has ended.
  burst->AddComponent<MonoDestroy>()->time = layout::kBurstRemoveAfter;
  return burst;
}

}  // namespace

// Nothing is cached: a second call would create four more templates.
Bursts MakeBursts(engine::Scene& scene) {
  Bursts bursts;
  bursts.circle = MakeBurst(scene, "fxCircle", engine::sprites::kCircle);
  bursts.polygon = MakeBurst(scene, "fxPolygon", engine::sprites::kHexagon);
  bursts.square = MakeBurst(scene, "fxSquare", engine::sprites::kSquare);
  bursts.triangle = MakeBurst(scene, "fxTriangle", engine::sprites::kTriangle);
  return bursts;
}

}  // namespace dribo::scene::templates
