#include "engine/render/render_world.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

/// Shorter lists are never compacted when a renderer joins: too short to matter.
constexpr std::size_t kCompactAtSlots = 64;
// Room for a game's renderers up front (a few hundred live, up to as many holes headless), so that
// a volley drawing more than ever before does not grow the list mid-play.
constexpr std::size_t kInitialSlots = 1024;

}  // namespace

RenderWorld::RenderWorld(Engine& /*engine*/) {
  renderers_.reserve(kInitialSlots);
}

RenderWorld::~RenderWorld() {
  // Components normally go with the scene, before the extensions; any left forget this world.
  for (Camera* camera : cameras_) camera->world_ = nullptr;
  for (Renderer* renderer : renderers_) {
    if (renderer != nullptr) renderer->world_ = nullptr;
  }
}

Camera* RenderWorld::MainCamera() const {
  Camera* first = nullptr;
  for (Camera* camera : cameras_) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (camera->isMain) return camera;
    if (first == nullptr) first = camera;
  }
  return first;
}

void RenderWorld::AddCamera(Camera& camera) {
  if (camera.world_ != nullptr) return;
  camera.world_ = this;
  cameras_.push_back(&camera);
}

void RenderWorld::RemoveCamera(Camera& camera) {
  auto it = std::find(cameras_.begin(), cameras_.end(), &camera);
  if (it != cameras_.end()) cameras_.erase(it);
  camera.world_ = nullptr;
}

void RenderWorld::AddRenderer(Renderer& renderer) {
  if (renderer.world_ != nullptr) return;
  renderer.world_ = this;
  // Drawing compacts the list every frame; with nothing drawing (headless) the holes of freed
  // renderers go once they are as many as the live ones, so the list stays as long as those.
  if (renderers_.size() >= kCompactAtSlots &&
      renderers_.size() >= 2 * static_cast<std::size_t>(rendererCount_)) {
    Compact();
  }
  renderer.slot_ = static_cast<int>(renderers_.size());
  renderer.sequence_ = nextSequence_++;
  renderers_.push_back(&renderer);
  ++rendererCount_;
}

void RenderWorld::RemoveRenderer(Renderer& renderer) {
  const auto slot = static_cast<size_t>(renderer.slot_);
  ENGINE_ASSERT(slot < renderers_.size() && renderers_[slot] == &renderer);
  if (slot < renderers_.size() && renderers_[slot] == &renderer) {
    renderers_[slot] = nullptr;
    --rendererCount_;
  }
  renderer.world_ = nullptr;
  renderer.slot_ = -1;
}

void RenderWorld::Compact() {
  if (static_cast<size_t>(rendererCount_) == renderers_.size()) return;
  size_t kept = 0;
  for (Renderer* renderer : renderers_) {
    if (renderer == nullptr) continue;
    renderer->slot_ = static_cast<int>(kept);
    renderers_[kept++] = renderer;
  }
  renderers_.resize(kept);
}

const std::vector<Renderer*>& RenderWorld::DrawOrder() {
  Compact();
  sorted_.clear();
  for (Renderer* renderer : renderers_) {
    if (renderer->IsActiveAndEnabled()) {
      sorted_.push_back({renderer->sortingOrder, renderer->sequence_, renderer});
    }
  }
  // Sequences are unique, so a plain sort is stable in effect (and needs no scratch buffer).
  std::sort(sorted_.begin(), sorted_.end(), [](const Ordered& a, const Ordered& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                            : a.sequence < b.sequence;
  });
  drawOrder_.clear();
  for (const Ordered& entry : sorted_) drawOrder_.push_back(entry.renderer);
  return drawOrder_;
}

}  // namespace engine
