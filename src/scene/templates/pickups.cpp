// Pickup templates: a trigger circle that a ball flies through, shown as a faint ring with a mark:
// "+1" for the extra ball, a large ball with "x2" for the large-ball pickup.
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/sprite_names.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/field/items.h"
#include "scene/layout.h"
#include "scene/scene_names.h"
#include "scene/scene_texts.h"
#include "scene/templates/templates.h"

namespace dribo::scene::templates {

namespace {

// Makes what both pickups share: the trigger on the root and the ring child. The caller then adds
// the mark and the item component, which gives the pickup its kind.
engine::Node* MakePickup(engine::Scene& scene, const char* name, engine::Color color) {
  engine::Node* pickup = scene.CreateTemplate(name);
  // Pickups share the blocks' layer, so anything that filters by that layer covers them too.
  pickup->SetLayer(engine::NameToLayer(kBlockLayer));
  // A trigger reports contact without pushing back, so the ball keeps its path instead of
  // bouncing. The radius is independent of kPickupRingSize; changing one does not resize the
  // other.
  pickup->AddComponent<engine::CircleCollider2D>(layout::kPickupRadius)->SetTrigger(true);

  engine::Node* ring = pickup->CreateChild("Ring");
  auto* sprite = ring->AddComponent<engine::SpriteRenderer>(engine::sprites::kCircle);
  sprite->size = {layout::kPickupRingSize, layout::kPickupRingSize};
  sprite->color = color.WithAlpha(layout::kPickupRingAlpha);
  sprite->sortingOrder = layout::kOrderBlocks;
  return pickup;
}

// The text sorts at kOrderBlockText, while the ring and the ball icon sort at kOrderBlocks, so the
// relation of these two constants decides whether the mark shows on top.
void AddMark(engine::Node& pickup, const char* text, engine::Color color) {
  auto* label = pickup.CreateChild("Mark")->AddComponent<engine::TextLabel>(text);
  label->fontSize = layout::kPickupFontSize;
  label->color = color;
  label->bold = true;
  label->sortingOrder = layout::kOrderBlockText;
}

}  // namespace

// Ring and mark share one colour; the ring is fainter because MakePickup replaces its alpha.
engine::Node* MakePlusPickup(engine::Scene& scene) {
  engine::Node* pickup = MakePickup(scene, "ItemBallPlus", layout::kPlusColor);
  AddMark(*pickup, texts::kPlusOne, layout::kPlusColor);
  pickup->AddComponent<ItemBallPlus>();
  return pickup;
}

// The mark lies over a ball icon painted in kLargeColor, so it takes the block text colour; in
// kLargeColor it would blend into the icon.
engine::Node* MakeLargePickup(engine::Scene& scene) {
  engine::Node* pickup = MakePickup(scene, "ItemBallLarge", layout::kLargeColor);
  auto* ball =
      pickup->CreateChild("Ball")->AddComponent<engine::SpriteRenderer>(engine::sprites::kBall);
  ball->size = {layout::kLargeBallIconSize, layout::kLargeBallIconSize};
  ball->color = layout::kLargeColor;
  ball->sortingOrder = layout::kOrderBlocks;
  AddMark(*pickup, texts::kLargeMark, layout::kBlockTextColor);
  pickup->AddComponent<ItemBallLarge>();
  return pickup;
}

}  // namespace dribo::scene::templates
