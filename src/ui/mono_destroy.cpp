#include "ui/mono_destroy.h"

#include "app/game_app.h"
#include "ui/actions.h"
#include "ui/extend_node.h"

namespace dribo {

void MonoDestroy::Start() {
  // The delay belongs to this component: destroying the node earlier stops it untouched.
  Actions::delay(*this, time, [this] {
    ExtendNode::SetVisible(*this, false);
    GameApp::Destroy(*this);
  });
}

}  // namespace dribo
