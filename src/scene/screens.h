// The playfield's screens on the canvas, under the game's activity node: the drag area over the
// field, the block area that measures the field, the score bar (DriboTable), the home screen
// (DriboHome) and, last so that dialogs draw over everything, the dialog host.
#pragma once

namespace engine {
class Node;
}

namespace dribo::scene {

struct Screens {
  engine::Node* drag = nullptr;       // DriboDrag on a transparent touch image
  engine::Node* blockRect = nullptr;  // 700 x 900 canvas units: 7 x 9 cells
  engine::Node* table = nullptr;      // DriboTable
  engine::Node* home = nullptr;       // DriboHome
  engine::Node* dialogs = nullptr;    // the activity's DlgMgr
};

/// Builds the screens as children of `activity` (a node that covers the canvas).
Screens BuildScreens(engine::Node& activity);

}  // namespace dribo::scene
