// Block templates: a shape sprite coloured by the block's hit points, a collider of the same
// shape on the blocks' layer, and the number as an upright world label above it.
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite_names.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/field/items.h"
#include "scene/layout.h"
#include "scene/scene_names.h"
#include "scene/templates/templates.h"

namespace dribo::scene::templates {

namespace {

enum class Shape { kSquare, kCircle, kTriangle, kPolygon };

/// Corners of a regular polygon inscribed in a box of `size`, the first pointing up (as drawn).
std::vector<engine::Vec2> RegularPolygon(int sides, float size) {
  std::vector<engine::Vec2> points;
  for (int i = 0; i < sides; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(sides);
    points.push_back(engine::Rotate({0.0f, size * 0.5f}, degrees));
  }
  return points;
}

engine::Node* MakeBlock(engine::Scene& scene, const char* name, Shape shape) {
  engine::Node* block = scene.CreateTemplate(name);
  block->SetLayer(engine::NameToLayer(kBlockLayer));

  const char* sprite = engine::sprites::kSquare;
  float size = layout::kSquareSize;
  float fontSize = layout::kBlockFontSize;
  switch (shape) {
    case Shape::kSquare:
      block->AddComponent<engine::BoxCollider2D>(engine::Vec2{size, size});
      break;
    case Shape::kCircle:
      sprite = engine::sprites::kCircle;
      size = layout::kCircleSize;
      block->AddComponent<engine::CircleCollider2D>(size * 0.5f);
      break;
    case Shape::kTriangle:
      sprite = engine::sprites::kTriangle;
      size = layout::kTriangleSize;
      fontSize = layout::kTriangleFontSize;
      block->AddComponent<engine::PolygonCollider2D>(RegularPolygon(3, size));
      break;
    case Shape::kPolygon:
      sprite = engine::sprites::kHexagon;
      size = layout::kPolygonSize;
      block->AddComponent<engine::PolygonCollider2D>(RegularPolygon(6, size));
      break;
  }
  auto* renderer = block->AddComponent<engine::SpriteRenderer>(sprite);
  renderer->size = {size, size};
  renderer->sortingOrder = layout::kOrderBlocks;

  engine::Node* life = block->CreateChild("Life");
  auto* label = life->AddComponent<engine::TextLabel>();
  label->fontSize = fontSize;
  label->color = layout::kBlockTextColor;
  label->bold = true;
  label->sortingOrder = layout::kOrderBlockText;

  block->AddComponent<ItemBlock>();
  return block;
}

}  // namespace

std::vector<engine::Node*> MakeBlocks(engine::Scene& scene) {
  // Squares, triangles and hexagons are the three the field picks from; the circle is kept with
  // its burst effect for a field that would use a fourth.
  return {MakeBlock(scene, kBlockSquare, Shape::kSquare),
          MakeBlock(scene, kBlockTriangle, Shape::kTriangle),
          MakeBlock(scene, kBlockPolygon, Shape::kPolygon),
          MakeBlock(scene, kBlockCircle, Shape::kCircle)};
}

}  // namespace dribo::scene::templates
