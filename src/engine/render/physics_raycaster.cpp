#include "engine/render/physics_raycaster.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"

namespace engine {

PhysicsRaycaster::PhysicsRaycaster(Engine& engine) : engine_(engine) {
  engine_.Get<EventSystem>().AddRaycaster(this);
}

PhysicsRaycaster::~PhysicsRaycaster() {
  // Extensions go newest first; the event system, made before this one, is still there.
  if (EventSystem* events = engine_.Find<EventSystem>()) events->RemoveRaycaster(this);
}

Node* PhysicsRaycaster::Raycast(Vec2 screenPosition) {
  const Camera* camera = engine_.Get<RenderWorld>().MainCamera();
  if (camera == nullptr) return nullptr;
  // The world's colliders lie in the plane z = 0, this far in front of the camera.
  const float distance = -camera->GetNode().Position().z;
  const Vec3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, distance});
  const Collider* hit = engine_.Get<PhysicsWorld>().OverlapPoint({world.x, world.y}, layerMask);
  return hit != nullptr ? &hit->GetNode() : nullptr;
}

}  // namespace engine
