// The game's resource registry (ResDribo): the block area, every template (blocks, pickups, burst
// effects, the game's dialogs), the stage's lane markers, the two ball materials and the sounds.
#pragma once

namespace engine {
class Engine;
class Node;
class RectTransform;
}  // namespace engine

namespace dribo {
class ResDribo;
}

namespace dribo::scene {

struct Stage;

/// Puts the registry on `node` (before the first frame), with `blockRect` as the block area and
/// the markers of `stage`; its sounds' sources are made under `node`.
ResDribo* BuildResources(engine::Engine& engine, engine::Node& node, const Stage& stage,
                         engine::RectTransform& blockRect);

}  // namespace dribo::scene
