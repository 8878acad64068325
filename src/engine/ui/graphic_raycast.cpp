#include "engine/ui/graphic_raycast.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

bool HasCanvas(const Node& node) {
  return node.GetComponent<Canvas>() != nullptr;
}

bool LetsHitsThrough(const Node& node) {
  for (int i = 0; i < node.ComponentCount(); ++i) {
    const auto* group = dynamic_cast<const CanvasGroup*>(node.ComponentAt(i));
    if (group != nullptr && group->Enabled() && !group->BlocksRaycasts()) return true;
  }
  return false;
}

// The topmost graphic at `point` (screen pixels) in the subtree of `node`, which is active and
// placed at `placed` in a canvas of `scale` pixels per unit.
Graphic* TopmostIn(const Node& node, const RectPlacement& placed, float scale, Vec2 point) {
  if (LetsHitsThrough(node)) return nullptr;
  for (int i = node.ChildCount() - 1; i >= 0; --i) {
    const Node& child = *node.Child(i);
    if (!child.ActiveSelf() || HasCanvas(child)) continue;  // a canvas of its own is asked apart
    if (Graphic* hit = TopmostIn(child, PlaceChild(placed, child), scale, point)) return hit;
  }
  for (int i = node.ComponentCount() - 1; i >= 0; --i) {
    auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i));
    if (graphic == nullptr || !graphic->Enabled() || !graphic->raycastTarget) continue;
    if (ScreenRectOf(placed, scale).Contains(point)) return graphic;
  }
  return nullptr;
}

}  // namespace

Graphic* RaycastGraphics(const Scene& scene, Vec2 screenPosition, std::vector<Canvas*>& scratch) {
  CanvasesInDrawOrder(scene, scratch);
  for (auto it = scratch.rbegin(); it != scratch.rend(); ++it) {
    Canvas& canvas = **it;
    const RectPlacement root = PlaceCanvasRoot(canvas);
    if (Graphic* hit = TopmostIn(canvas.GetNode(), root, canvas.ScaleFactor(), screenPosition)) {
      return hit;
    }
  }
  return nullptr;
}

}  // namespace engine::ui
