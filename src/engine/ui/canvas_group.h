// CanvasGroup: settings shared by a node and its descendants: a group alpha multiplied into every
// graphic, whether the selectables below may be used, and whether the graphics below catch
// pointer hits. A disabled group has no effect.
#pragma once

#include "engine/core/component.h"
#include "engine/tween/alpha_target.h"

namespace engine {

class CanvasGroup : public Component, public AlphaTarget {
 public:
  /// The group alpha, multiplied into every graphic below.
  float Alpha() const override { return alpha_; }
  void SetAlpha(float alpha) override { alpha_ = alpha; }

  /// False makes every selectable below non-interactable (shown disabled); they update at once.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  /// False lets pointer hits pass through every graphic below to whatever lies beneath.
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  /// True when no enabled group at or above `node` forbids interaction.
  static bool GroupsAllowInteraction(const Node& node);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
