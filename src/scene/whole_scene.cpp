/*
 * Builds the shell first, since the game's nodes are built on it, and moves ownership of the
 * platform into the shell.
 */
#include "scene/whole_scene.h"

#include "scene/game_nodes.h"
#include "scene/shell_scene.h"

namespace dribo::scene {

BuiltScene BuildScene(engine::Engine& engine, std::unique_ptr<KorvaBridgePlatform> platform) {
  BuiltScene built;
  const Shell shell = BuildShell(engine, std::move(platform));
  built.app = shell.app;
  built.bridge = shell.bridge;
  built.game = BuildGame(engine, shell);
  return built;
}

}  // namespace dribo::scene
