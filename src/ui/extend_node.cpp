/*
 * Shorthands that reach through a component to its node, scene or engine and change it there. The
 * AddActor overloads end in the node version, and positions are local to the parent. ClearActions
 * is the counterpart of Actions: it stops tweens by the key that Actions puts on them.
 */
#include "ui/extend_node.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace dribo {

// Destroys the whole node, so the other components on it go too, not just `ui`.
void ExtendNode::Destroy(engine::Component& ui) {
  ui.GetScene().Destroy(ui.GetNode());
}

void ExtendNode::AddActor(engine::Component& ui, engine::Component& child,
                          bool worldPositionStays) {
  AddActor(ui.GetNode(), child.GetNode(), worldPositionStays);
}

void ExtendNode::AddActor(engine::Node& go, engine::Component& child, bool worldPositionStays) {
  AddActor(go, child.GetNode(), worldPositionStays);
}

void ExtendNode::AddActor(engine::Node& go, engine::Node& child, bool worldPositionStays) {
  // Zeroing x and y before the reparenting works because SetParent then keeps the local values,
  // which puts the child at the new parent's origin with its own z.
  if (!worldPositionStays) {
    child.SetLocalPosition({0.0f, 0.0f, child.LocalPosition().z});
  }
  child.SetParent(&go, worldPositionStays);
  // The scale is reset in both modes, so even with worldPositionStays the child may change its
  // apparent size.
  child.SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ExtendNode::ClearActions(engine::Component& ui, bool complete) {
  ui.GetEngine().Get<engine::TweenLibrary>().StopByKey(ui.Key(), complete);
}

// A node without a RectTransform counts as having height 0.
float ExtendNode::GetHeight(engine::Component& ui) {
  const auto* rect = ui.GetNode().GetComponent<engine::RectTransform>();
  return rect ? rect->Height() : 0.0f;
}

void ExtendNode::SetAlpha(engine::Graphic& ui, float alpha) {
  ui.SetAlpha(alpha);
}

engine::Component& ExtendNode::SetPosition(engine::Component& ui, engine::Vec3 position) {
  ui.GetNode().SetLocalPosition(position);
  return ui;
}

engine::Component& ExtendNode::SetPosition(engine::Component& ui, float x, float y) {
  SetPosition(ui.GetNode(), x, y);
  return ui;
}

// Keeps the current z, unlike the Vec3 overload, which replaces it.
engine::Node& ExtendNode::SetPosition(engine::Node& go, float x, float y) {
  go.SetLocalPosition({x, y, go.LocalPosition().z});
  return go;
}

engine::Component& ExtendNode::SetRotation(engine::Component& ui, float rotate) {
  ui.GetNode().SetLocalRotation(rotate);
  return ui;
}

// Sets z too, whereas Actions::scaleTo leaves the z scale as it was.
void ExtendNode::SetScale(engine::Component& ui, float sxy) {
  ui.GetNode().SetLocalScale({sxy, sxy, sxy});
}

// Reads the node's own active flag, so a node under an inactive parent can still count as visible.
bool ExtendNode::IsVisible(engine::Component& ui) {
  return ui.GetNode().ActiveSelf();
}

void ExtendNode::SetVisible(engine::Component& ui, bool visible) {
  ui.GetNode().SetActive(visible);
}

void ExtendNode::SetVisible(engine::Node& go, bool visible) {
  go.SetActive(visible);
}

void ExtendNode::SetZIndex(engine::Component& ui, int index) {
  SetZIndex(ui.GetNode(), index);
}

void ExtendNode::SetZIndex(engine::Node& go, int index) {
  // A root node has no parent to order it under, so the call does nothing.
  if (go.Parent() == nullptr) return;
  go.SetSiblingIndex(index);  // clamps to [0, child count - 1]
}

}  // namespace dribo
