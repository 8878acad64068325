// Builds the game's one whole scene in code: the shell and, on it, the game's nodes (which nodes
// exist, their components and templates).
// Needs the host's bridge platform, which performs requests to the host SDK.
#pragma once

#include <memory>

#include "bridge/korva_bridge_platform.h"
#include "scene/game_nodes.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace dribo::scene {

struct BuiltScene {
  engine::Node* app = nullptr;
  engine::Node* bridge = nullptr;
  GameNodes game;
};

/// Builds the scene into `engine` (before its first frame). The bridge takes `platform`.
BuiltScene BuildScene(engine::Engine& engine, std::unique_ptr<KorvaBridgePlatform> platform);

}  // namespace dribo::scene
