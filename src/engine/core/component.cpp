/*
 * Passes a component's requests on to its node, scene and engine.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace engine {

Scene& Component::GetScene() const {
  return node_->GetScene();
}
Engine& Component::GetEngine() const {
  return node_->GetScene().GetEngine();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The scene is told after the flag has its new value; on a node that is not live, only the flag
  // changes.
  if (node_->IsLive()) GetScene().SyncEnabled(*this);
}

bool Component::IsActiveAndEnabled() const {
  // node_ starts out null, so it is tested before use.
  return enabled_ && node_ != nullptr && node_->ActiveInHierarchy() && Registry() != nullptr;
}

void Component::StartRoutine(Routine routine) {
  GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  GetEngine().Routines().StopAll(*this);
}

}  // namespace engine
