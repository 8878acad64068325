/*
 * Awake registers the renderer; the destructor unregisters it unless the RenderWorld was destroyed
 * first.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/render/render_world.h"

namespace engine {

Renderer::~Renderer() {
  if (world_ != nullptr) world_->RemoveRenderer(*this);
}

void Renderer::Awake() {
  GetEngine().Get<RenderWorld>().AddRenderer(*this);
}

}  // namespace engine
