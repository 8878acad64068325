#include "scene/stage.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/sprite_names.h"
#include "engine/render/sprite_renderer.h"
#include "game/field/items.h"
#include "scene/layout.h"
#include "scene/scene_names.h"

namespace dribo::scene {

namespace {

using engine::Vec2;
namespace L = layout;

engine::SpriteRenderer* AddSprite(engine::Node& node, const char* sprite, Vec2 size,
                                  engine::Color color, int order) {
  auto* renderer = node.AddComponent<engine::SpriteRenderer>(sprite);
  renderer->size = size;
  renderer->color = color;
  renderer->sortingOrder = order;
  return renderer;
}

/// A node at `centre` (world units) under `parent`.
engine::Node* Place(engine::Node& parent, const char* name, Vec2 centre, float degrees = 0.0f) {
  engine::Node* node = parent.CreateChild(name);
  node->SetLocalPosition({centre.x, centre.y, 0.0f});
  node->SetLocalRotation(degrees);
  return node;
}

/// A solid wall box on the walls' layer, drawn as `look` (nothing when look's alpha is 0).
engine::Node* Wall(engine::Node& parent, const char* name, Vec2 centre, Vec2 size,
                   float degrees = 0.0f) {
  engine::Node* wall = Place(parent, name, centre, degrees);
  wall->SetLayer(engine::NameToLayer(kWallLayer));
  wall->AddComponent<engine::BoxCollider2D>(size);
  return wall;
}

/// The box from `a` to `b` (world units) along its length, `thickness` thick below the line.
void Slope(engine::Node& parent, const char* name, Vec2 a, Vec2 b, float thickness) {
  const Vec2 along = b - a;
  const float length = along.Length();
  const float degrees = std::atan2(along.y, along.x) * engine::kRadToDeg;
  const Vec2 down = engine::Rotate({0.0f, -thickness * 0.5f}, degrees);
  const Vec2 centre = (a + b) * 0.5f + down;
  // A little longer than the line, so that it meets the centre piece and the side wall closely.
  const Vec2 size{length + thickness, thickness};
  engine::Node* slope = Wall(parent, name, centre, size, degrees);
  AddSprite(*slope, engine::sprites::kSquare, size, L::kWallColor, L::kOrderWalls);
}

void BuildWalls(engine::Node& root, Stage& stage) {
  const float sideHeight = L::kCageWallTopY - (L::kFloorY - L::kFloorThickness);
  const float sideCentreY = L::kCageWallTopY - sideHeight * 0.5f;
  const float sideCentreX = L::kFieldHalfWidth + L::kWallThickness * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0.0f;
    engine::Node* wall = Wall(root, left ? "WallLeft" : "WallRight",
                              {side * sideCentreX, sideCentreY}, {L::kWallThickness, sideHeight});
    // Only the wall's inner face shows, as a line along the field and the cage.
    engine::Node* face = Place(*wall, "Face", {-side * (L::kWallThickness * 0.5f), 0.0f});
    AddSprite(*face, engine::sprites::kSquare, {L::kWallLineWidth, sideHeight}, L::kWallColor,
              L::kOrderWalls);
    // The funnel: from the side wall's top down to the centre piece.
    const Vec2 outer{side * L::kFieldHalfWidth, L::kSideWallTopY};
    const Vec2 inner{side * L::kCentrePieceHalfWidth,
                     L::kCeilingY + L::kCentrePieceThickness + L::kNotchDepth};
    Slope(root, left ? "FunnelLeft" : "FunnelRight", left ? outer : inner, left ? inner : outer,
          L::kSlopeThickness);
  }

  // The centre piece of the top wall: balls resting on it are mounted from it.
  const Vec2 pieceSize{L::kCentrePieceHalfWidth * 2.0f, L::kCentrePieceThickness};
  stage.wallTopCenter = Wall(root, kWallTopCenterNode,
                             {0.0f, L::kCeilingY + L::kCentrePieceThickness * 0.5f}, pieceSize);
  stage.wallTopCenter->AddComponent<WallTopCenter>();
  AddSprite(*stage.wallTopCenter, engine::sprites::kSquare, pieceSize, L::kCentrePieceColor,
            L::kOrderWalls);

  const float floorWidth = 2.0f * (L::kFieldHalfWidth + L::kWallThickness);
  Wall(root, "Floor", {0.0f, L::kFloorY - L::kFloorThickness * 0.5f},
       {floorWidth, L::kFloorThickness});

  // The bottom trigger catches balls that leave the field at the bottom.
  const float triggerHeight = L::kBottomTriggerTop - L::kBottomTriggerBottom;
  stage.wallBottom =
      Place(root, kWallBottomNode, {0.0f, L::kBottomTriggerBottom + triggerHeight * 0.5f});
  stage.wallBottom->SetLayer(engine::NameToLayer(kWallLayer));
  stage.wallBottom
      ->AddComponent<engine::BoxCollider2D>(Vec2{L::kFieldHalfWidth * 2.0f, triggerHeight})
      ->SetTrigger(true);
  stage.wallBottom->AddComponent<WallBottom>();
}

void BuildLanes(engine::Node& root, Stage& stage) {
  // The strip shows the lane along the field up to the funnel; the last short stretch runs inside
  // the wall to the release point.
  const float laneHeight = L::kSideWallTopY - L::kLaneBottomY;
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0.0f;
    engine::Node* lane = Place(root, left ? "LaneLeft" : "LaneRight",
                               {side * L::kLaneX, L::kLaneBottomY + laneHeight * 0.5f});
    AddSprite(*lane, engine::sprites::kSquare, {L::kLaneWidth, laneHeight}, L::kLaneColor,
              L::kOrderLanes);
    engine::Node* bottom =
        Place(root, left ? "LeftBottom" : "RightBottom", {side * L::kLaneX, L::kLaneBottomY});
    engine::Node* top =
        Place(root, left ? "LeftTop" : "RightTop", {side * L::kLaneTopX, L::kLaneTopY});
    engine::Node* end =
        Place(root, left ? "LeftEnd" : "RightEnd", {side * L::kLaneEndX, L::kLaneEndY});
    (left ? stage.leftBottom : stage.rightBottom) = bottom;
    (left ? stage.leftTop : stage.rightTop) = top;
    (left ? stage.leftEnd : stage.rightEnd) = end;
  }
}

}  // namespace

Stage BuildStage(engine::Scene& scene) {
  Stage stage;
  stage.root = scene.CreateNode(kStageNode);
  engine::Node& root = *stage.root;

  engine::Node* backdrop = Place(root, "Field", {0.0f, 0.0f});
  AddSprite(*backdrop, engine::sprites::kSquare,
            {L::kFieldHalfWidth * 2.0f, L::kFieldHalfHeight * 2.0f}, L::kFieldColor,
            L::kOrderField);

  stage.gameOverLine = Place(root, kGameOverLineNode, {0.0f, L::kGameOverLineY});
  AddSprite(*stage.gameOverLine, engine::sprites::kSquare,
            {L::kFieldHalfWidth * 2.0f, L::kGameOverLineWidth}, L::kGameOverLineColor,
            L::kOrderLanes);

  BuildWalls(root, stage);
  BuildLanes(root, stage);

  stage.ballEmit = Place(root, kBallEmitNode, L::kLaunchPoint);
  AddSprite(*stage.ballEmit, engine::sprites::kDot, {L::kLaunchMarkSize, L::kLaunchMarkSize},
            L::kLaunchMarkColor, L::kOrderLanes);
  return stage;
}

}  // namespace dribo::scene
