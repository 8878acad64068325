/*
 * Finds the graphic under a screen point by walking each canvas's node tree from front to back and
 * stopping at the first hit. Raycast starts one walk per canvas; TopmostIn recurses, handing each
 * child a placement derived from its parent's, and PartsOf condenses a node's components for it.
 * KindOf sorts those components through a cache that lasts across calls.
 */
#include "engine/ui/graphic_raycast.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

GraphicRaycaster::Kind GraphicRaycaster::KindOf(const Component& component) {
  const std::type_info* type = &typeid(component);
  auto found = kinds_.find(type);
  if (found != kinds_.end()) return found->second;
  Kind kind = Kind::kOther;
  if (dynamic_cast<const Graphic*>(&component) != nullptr) {
    kind = Kind::kGraphic;
  } else if (dynamic_cast<const CanvasGroup*>(&component) != nullptr) {
    kind = Kind::kGroup;
  } else if (dynamic_cast<const Canvas*>(&component) != nullptr) {
    kind = Kind::kCanvas;
  } else if (dynamic_cast<const RectTransform*>(&component) != nullptr) {
    kind = Kind::kRect;
  }
  // kOther is cached too, so a type unrelated to hit testing fails its four casts once and then
  // costs one lookup.
  kinds_.emplace(type, kind);
  return kind;
}

// The kinds derive from Component without virtual bases, so once the kind is known a static
// downcast is exact.
GraphicRaycaster::Parts GraphicRaycaster::PartsOf(const Node& node) {
  Parts parts;
  for (int i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    switch (KindOf(*c)) {
      case Kind::kGraphic: {
        auto* graphic = static_cast<Graphic*>(c);
        if (graphic->Enabled() && graphic->raycastTarget) parts.target = graphic;
        break;
      }
      case Kind::kGroup: {
        const auto* group = static_cast<const CanvasGroup*>(c);
        if (group->Enabled() && !group->BlocksRaycasts()) parts.letsHitsThrough = true;
        break;
      }
      case Kind::kCanvas:
        // Set for a disabled canvas as well, so the parent's walk leaves that subtree out either
        // way.
        parts.hasCanvas = true;
        break;
      case Kind::kRect:
        if (parts.rect == nullptr) parts.rect = static_cast<const RectTransform*>(c);
        break;
      case Kind::kOther:
        break;
    }
  }
  return parts;
}

// The topmost graphic at `point` (screen pixels) in the subtree of `node`, which is active, has
// `parts` and is placed at `placed` in a canvas of `scale` pixels per unit.
Graphic* GraphicRaycaster::TopmostIn(const Node& node, const Parts& parts,
                                     const ui::RectPlacement& placed, float scale, Vec2 point) {
  // Returns before any child is visited, so a group deeper down cannot turn hits back on.
  if (parts.letsHitsThrough) return nullptr;
  // With children A then B both under the point, B's whole subtree is tried first, then A's, then
  // this node's own graphic. Children are visited even when the point lies outside this node's
  // rectangle.
  for (int i = node.ChildCount() - 1; i >= 0; --i) {
    const Node& child = *node.Child(i);
    if (!child.ActiveSelf()) continue;
    const Parts childParts = PartsOf(child);
    if (childParts.hasCanvas) continue;
    const ui::RectPlacement childPlaced = ui::PlaceChild(placed, child, childParts.rect);
    if (Graphic* hit = TopmostIn(child, childParts, childPlaced, scale, point)) return hit;
  }
  if (parts.target != nullptr && ui::ScreenRectOf(placed, scale).Contains(point)) {
    return parts.target;
  }
  return nullptr;
}

Graphic* GraphicRaycaster::Raycast(const Scene& scene, Vec2 screenPosition) {
  ui::CanvasesInDrawOrder(scene, canvases_);
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    Canvas& canvas = **it;
    const Node& node = canvas.GetNode();
    // The starting node's hasCanvas is ignored; TopmostIn tests the flag only on children, which
    // lets a canvas walk its own subtree.
    Graphic* hit = TopmostIn(node, PartsOf(node), ui::PlaceCanvasRoot(canvas), canvas.ScaleFactor(),
                             screenPosition);
    if (hit != nullptr) return hit;
  }
  return nullptr;
}

}  // namespace engine
