// The game's part of the scene, built on the shell: the camera, the game's activity with its
// screens and dialog host, the stage (walls, lanes, triggers, markers), the block field, the
// launcher with its balls and aiming guide, and the game's resource registry (ResDribo) with every
// template, material and sound it names.
#pragma once

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace dribo::scene {

struct Shell;

/// The game's main nodes, for hosts and tests that look at the running game.
struct GameNodes {
  engine::Node* camera = nullptr;
  engine::Node* activity = nullptr;   // DriboActivity
  engine::Node* dialogs = nullptr;    // its DlgMgr
  engine::Node* table = nullptr;      // DriboTable
  engine::Node* home = nullptr;       // DriboHome
  engine::Node* drag = nullptr;       // DriboDrag
  engine::Node* field = nullptr;      // DriboBlocks
  engine::Node* launcher = nullptr;   // DriboEmitter
  engine::Node* balls = nullptr;      // the ball container
  engine::Node* resources = nullptr;  // ResDribo
};

/// Builds the game into `engine`'s scene on top of `shell` (before the first frame).
GameNodes BuildGame(engine::Engine& engine, const Shell& shell);

}  // namespace dribo::scene
