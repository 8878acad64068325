// The scene's templates, one builder per kind: block shapes, pickups, burst effects, the ball and
// the game's dialogs. Each makes a template root kept outside the live scene (the ball is
// made live: the first one waits in the launcher's container, the others are copies of it).
#pragma once

#include <vector>

#include "engine/physics/physics_material.h"

namespace engine {
class Engine;
class Node;
class Scene;
}  // namespace engine

namespace dribo::scene::templates {

/// The block templates in the order the field draws them: only the first three are ever picked.
std::vector<engine::Node*> MakeBlocks(engine::Scene& scene);

/// The +1 ball pickup (ItemBallPlus) and the large-ball pickup (ItemBallLarge).
engine::Node* MakePlusPickup(engine::Scene& scene);
engine::Node* MakeLargePickup(engine::Scene& scene);

/// The burst effects of the four block shapes.
struct Bursts {
  engine::Node* circle = nullptr;
  engine::Node* polygon = nullptr;
  engine::Node* square = nullptr;
  engine::Node* triangle = nullptr;
};
Bursts MakeBursts(engine::Scene& scene);

/// The first ball, live under `container`, at its local origin, with the material `atRest`.
engine::Node* MakeBall(engine::Node& container, engine::SharedPhysicsMaterial atRest);

/// The dialogs: game over, settings, help, the pause menu and the device's leaderboard.
engine::Node* MakeGameOverDialog(engine::Scene& scene);
engine::Node* MakeSettingDialog(engine::Scene& scene);
engine::Node* MakeFaqDialog(engine::Scene& scene);
engine::Node* MakeMenuDialog(engine::Scene& scene);
engine::Node* MakeRankDialog(engine::Scene& scene);

}  // namespace dribo::scene::templates
