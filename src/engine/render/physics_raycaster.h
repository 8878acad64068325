// PhysicsRaycaster: lets pointer events reach world colliders. Where no UI graphic is hit, the
// pointer's screen position is taken through the main camera to the world and the collider there
// (PhysicsWorld::OverlapPoint) is the hit. Made with engine.Get<PhysicsRaycaster>(); it joins the
// event system at once and leaves it when the engine goes.
// Needs: the physics world, the drawing world's main camera and the UI event system; it sits in
// the drawing module, the lowest one that sees all three.
#pragma once

#include "engine/core/extension.h"
#include "engine/physics/physics_layers.h"
#include "engine/ui/event_system.h"

namespace engine {

class Engine;

class PhysicsRaycaster final : public EngineExtension, public PointerRaycaster {
 public:
  explicit PhysicsRaycaster(Engine& engine);
  ~PhysicsRaycaster() override;

  /// Layers whose colliders can be hit (all by default).
  LayerMask layerMask = kAllLayers;

  /// The node of the collider under `screenPosition` (pixels, origin lower left), or nullptr when
  /// there is none or no main camera.
  Node* Raycast(Vec2 screenPosition) override;

 private:
  Engine& engine_;
};

}  // namespace engine
