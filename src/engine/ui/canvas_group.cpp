/*
 * Keeps an interactable flag per group and decides whether a node may be interacted with from the
 * groups on it and its ancestors.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/core/node.h"
#include "engine/ui/selectable.h"

namespace engine {

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  std::vector<Selectable*> below;
  GetNode().GetComponentsInChildren(below);
  // Runs after the flag is set, so a refresh sees the new value.
  for (Selectable* selectable : below) selectable->RefreshState();
}

bool CanvasGroup::GroupsAllowInteraction(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    for (int i = 0; i < n->ComponentCount(); ++i) {
      const auto* group = dynamic_cast<const CanvasGroup*>(n->ComponentAt(i));
      // One enabled, non-interactable group is enough to block; disabled groups are ignored.
      if (group != nullptr && group->Enabled() && !group->interactable_) return false;
    }
  }
  return true;
}

}  // namespace engine
