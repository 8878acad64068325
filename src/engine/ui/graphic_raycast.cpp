#include "engine/ui/graphic_raycast.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// What the hit test needs of one node, found in one pass over its components.
struct NodeParts {
  bool hasCanvas = false;        // a canvas of its own: asked apart, not as part of this one
  bool letsHitsThrough = false;  // an enabled group with blocksRaycasts false
  Graphic* target = nullptr;     // the last enabled graphic that catches hits
};

NodeParts PartsOf(const Node& node) {
  NodeParts parts;
  for (int i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (auto* graphic = dynamic_cast<Graphic*>(c)) {
      if (graphic->Enabled() && graphic->raycastTarget) parts.target = graphic;
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
      if (group->Enabled() && !group->BlocksRaycasts()) parts.letsHitsThrough = true;
    } else if (dynamic_cast<const Canvas*>(c) != nullptr) {
      parts.hasCanvas = true;
    }
  }
  return parts;
}

// The topmost graphic at `point` (screen pixels) in the subtree of `node`, which is active, has
// `parts` and is placed at `placed` in a canvas of `scale` pixels per unit.
Graphic* TopmostIn(const Node& node, const NodeParts& parts, const RectPlacement& placed,
                   float scale, Vec2 point) {
  if (parts.letsHitsThrough) return nullptr;
  for (int i = node.ChildCount() - 1; i >= 0; --i) {
    const Node& child = *node.Child(i);
    if (!child.ActiveSelf()) continue;
    const NodeParts childParts = PartsOf(child);
    if (childParts.hasCanvas) continue;
    Graphic* hit = TopmostIn(child, childParts, PlaceChild(placed, child), scale, point);
    if (hit != nullptr) return hit;
  }
  if (parts.target != nullptr && ScreenRectOf(placed, scale).Contains(point)) return parts.target;
  return nullptr;
}

}  // namespace

Graphic* RaycastGraphics(const Scene& scene, Vec2 screenPosition, std::vector<Canvas*>& scratch) {
  CanvasesInDrawOrder(scene, scratch);
  for (auto it = scratch.rbegin(); it != scratch.rend(); ++it) {
    Canvas& canvas = **it;
    const Node& node = canvas.GetNode();
    Graphic* hit = TopmostIn(node, PartsOf(node), PlaceCanvasRoot(canvas), canvas.ScaleFactor(),
                             screenPosition);
    if (hit != nullptr) return hit;
  }
  return nullptr;
}

}  // namespace engine::ui
