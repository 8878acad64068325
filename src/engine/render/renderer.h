// Renderer: the base of everything drawn in the world (SpriteRenderer, TextLabel,
// TrailRenderer). Renderers draw in ascending sortingOrder, and in creation order within one
// order; position z plays no part in the order. Each submits its own triangles to a WorldDrawer.
// Needs: the RenderWorld extension, which it joins when it is created.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RenderWorld;
class WorldDrawer;

class Renderer : public Component {
 public:
  ~Renderer() override;

  /// Higher orders draw later (on top).
  int sortingOrder = 0;
  /// Draws this far from the node, in world units along the world's axes (not turned or scaled
  /// with the node): moves the look alone, leaving the node and any body on it in place.
  Vec2 drawOffset;

  void Awake() override;

  /// Adds this renderer's triangles for the current frame (called only while active and enabled).
  virtual void Submit(WorldDrawer& drawer) = 0;

 protected:
  Renderer() = default;
  Renderer(const Renderer& other)
      : Component(other), sortingOrder(other.sortingOrder), drawOffset(other.drawOffset) {}

 private:
  friend class RenderWorld;
  RenderWorld* world_ = nullptr;  // set while registered
  int slot_ = -1;
  std::uint64_t sequence_ = 0;
};

}  // namespace engine
