// The ball: a small fast body on the balls' layer, a bright shaded sprite and a trail behind it.
// The launcher's other balls are copies of it. It is not a bullet: moving bodies never pass
// through static ones (blocks, walls, pickups) anyway, and the only moving bodies a ball meets are
// other balls, which pass through each other in flight by design; continuous collision between
// balls would cost about a third of the simulation's speed for nothing the player sees.
#include <utility>

#include "engine/core/node.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_names.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/balls/dribo_dot.h"
#include "scene/layout.h"
#include "scene/scene_names.h"
#include "scene/templates/templates.h"

namespace dribo::scene::templates {

engine::Node* MakeBall(engine::Node& container, engine::SharedPhysicsMaterial atRest) {
  engine::Node* ball = container.CreateChild(kBallNode);
  ball->SetLayer(engine::NameToLayer(kBallLayer));

  auto* body = ball->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0.0f);
  body->SetAngularDrag(layout::kBallAngularDrag);
  auto* collider = ball->AddComponent<engine::CircleCollider2D>(layout::kBallRadius);
  collider->SetSharedMaterial(std::move(atRest));

  auto* sprite = ball->AddComponent<engine::SpriteRenderer>(engine::sprites::kBall);
  sprite->size = {layout::kBallSpriteSize, layout::kBallSpriteSize};
  sprite->color = layout::kBallColor;
  sprite->sortingOrder = layout::kOrderBalls;

  engine::Node* trailNode = ball->CreateChild("Trail");
  auto* trail = trailNode->AddComponent<engine::TrailRenderer>();
  trail->startColor = layout::kTrailStart;
  trail->endColor = layout::kTrailEnd;
  trail->endWidth = 0.0f;
  trail->minVertexDistance = layout::kTrailVertexDistance;
  trail->sortingOrder = layout::kOrderTrails;
  trailNode->SetActive(false);

  auto* dot = ball->AddComponent<DriboDot>();
  dot->Factor = layout::kBallSpeed;
  dot->trail = trail;
  dot->sOpen = engine::sprites::kBall;
  dot->sClose = engine::sprites::kCircle;
  return ball;
}

}  // namespace dribo::scene::templates
