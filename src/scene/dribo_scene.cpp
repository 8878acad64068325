/*
 * Lays down the two nodes the rest hangs on: the app node, with the activities node beneath it,
 * and the bridge node, whose KorvaBridge component is handed the platform object by move.
 */
#include "scene/dribo_scene.h"

#include "app/game_app.h"
#include "bridge/korva_bridge.h"
#include "engine/core/engine.h"
#include "scene/scene_names.h"

namespace dribo::scene {

BuiltScene BuildScene(engine::Engine& engine, std::unique_ptr<KorvaBridgePlatform> platform) {
  engine::Scene& scene = engine.GetScene();
  BuiltScene built;

  built.app = scene.CreateNode(kAppNode);
  auto* app = built.app->AddComponent<GameApp>();
  app->activity = scene.CreateNode(kActivitiesNode, built.app);

  built.bridge = scene.CreateNode(kBridgeNode);
  built.bridge->AddComponent<KorvaBridge>(std::move(platform));
  return built;
}

}  // namespace dribo::scene
