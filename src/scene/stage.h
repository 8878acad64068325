// The playfield's fixed parts in the world: the field's backdrop and game-over line, the walls on
// the walls' layer (sides, the funnel-shaped top wall with its centre piece, the cage's sides, the
// floor), the bottom trigger, the two return lanes with their markers, and the launch point.
#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace dribo::scene {

struct Stage {
  engine::Node* root = nullptr;
  engine::Node* gameOverLine = nullptr;
  engine::Node* wallTopCenter = nullptr;  // the mount point
  engine::Node* wallBottom = nullptr;
  engine::Node* ballEmit = nullptr;  // the launch point
  engine::Node* leftBottom = nullptr;
  engine::Node* leftTop = nullptr;
  engine::Node* leftEnd = nullptr;
  engine::Node* rightBottom = nullptr;
  engine::Node* rightTop = nullptr;
  engine::Node* rightEnd = nullptr;
};

/// Builds the stage as a live root of `scene`.
Stage BuildStage(engine::Scene& scene);

}  // namespace dribo::scene
