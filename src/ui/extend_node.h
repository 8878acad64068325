// ExtendNode: uniform handling of scene nodes and components: attaching, visibility, local
// transform, alpha, sibling order, destroying and stopping a component's animations.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

namespace engine {
class Graphic;
}

namespace dribo {

class ExtendNode {
 public:
  /// Destroys the whole node of `ui` at the end of the frame; it stays attached until then.
  static void Destroy(engine::Component& ui);

  /// Attaches the child node under the parent as its last child, then sets its local scale to 1.
  /// With `worldPositionStays` the world position is kept; without, it lands at local (0, 0, z).
  static void AddActor(engine::Component& ui, engine::Component& child,
                       bool worldPositionStays = true);
  static void AddActor(engine::Node& go, engine::Component& child, bool worldPositionStays = true);
  static void AddActor(engine::Node& go, engine::Node& child, bool worldPositionStays = true);

  /// Stops every top-level tween tagged with the key of `ui`; with `complete`, finite ones first
  /// take their final values (appended callbacks do not run).
  static void ClearActions(engine::Component& ui, bool complete = true);

  /// Height of the rectangle of the node's rectangle transform (0 without one).
  static float GetHeight(engine::Component& ui);

  static void SetAlpha(engine::Graphic& ui, float alpha);
  static engine::Component& SetPosition(engine::Component& ui, engine::Vec3 position);
  static engine::Component& SetPosition(engine::Component& ui, float x, float y);
  static engine::Node& SetPosition(engine::Node& go, float x, float y);
  /// Local rotation of `rotate` degrees about z.
  static engine::Component& SetRotation(engine::Component& ui, float rotate);
  static void SetScale(engine::Component& ui, float sxy);

  /// The node's own active flag (not whether its parents are active).
  static bool IsVisible(engine::Component& ui);
  static void SetVisible(engine::Component& ui, bool visible);
  static void SetVisible(engine::Node& go, bool visible);

  /// Moves the node to `index` among its siblings, clamped; nothing for a node without parent.
  static void SetZIndex(engine::Component& ui, int index);
  static void SetZIndex(engine::Node& go, int index);
};

}  // namespace dribo
