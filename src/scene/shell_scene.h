// The application shell's part of the scene: the application object, the screen canvas with the
// activity and toast hosts, the shared resource registry and its templates. The game's own nodes
// are added on top of it.
#pragma once

#include <memory>

#include "bridge/korva_bridge_platform.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace dribo::scene {

struct Shell {
  engine::Node* app = nullptr;         // GameApp
  engine::Node* canvas = nullptr;      // the screen canvas
  engine::Node* activities = nullptr;  // parent of the activities
  engine::Node* toasts = nullptr;      // the toast host, above everything else on the canvas
  engine::Node* resources = nullptr;   // ResAssets
  engine::Node* sound = nullptr;       // SoundMgr and its sources
  engine::Node* bridge = nullptr;      // KorvaBridge, the host's messages are addressed to it
};

/// Builds the shell into `engine`'s scene (before its first frame). The bridge takes `platform`.
Shell BuildShell(engine::Engine& engine, std::unique_ptr<KorvaBridgePlatform> platform);

/// Makes `node` cover its parent's whole rectangle.
void Stretch(engine::Node& node);

}  // namespace dribo::scene
