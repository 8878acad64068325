// RenderWorld: what the world drawing knows about the scene: its cameras (and which is the main
// one) and every world renderer (sprites, labels, trails) in the order they draw. Cameras and
// renderers join it when they are created and leave it when they are freed, so a headless run
// keeps it too (the main camera's screen-to-world conversion needs no drawing backend).
// Needs: the engine (an extension, Engine::Get<RenderWorld>()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/extension.h"

namespace engine {

class Engine;
class Camera;
class Renderer;

class RenderWorld : public EngineExtension {
 public:
  explicit RenderWorld(Engine& engine);
  ~RenderWorld() override;

  /// The active enabled camera flagged main, else the first made of the active enabled cameras;
  /// nullptr when there is none.
  Camera* MainCamera() const;

  /// Active enabled renderers in drawing order: ascending sortingOrder, then creation order.
  /// The list is rebuilt by each call and stays valid until the next one.
  const std::vector<Renderer*>& DrawOrder();

  /// Registered renderers, active or not.
  int RendererCount() const { return rendererCount_; }
  /// Entries of the renderer list, freed ones included until it is compacted: its memory.
  std::size_t SlotCount() const { return renderers_.size(); }

  // Called by Camera and Renderer when they are created and freed.
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  void AddRenderer(Renderer& renderer);
  void RemoveRenderer(Renderer& renderer);

 private:
  struct Ordered {
    int sortingOrder;
    std::uint64_t sequence;
    Renderer* renderer;
  };

  void Compact();

  std::vector<Camera*> cameras_;      // creation order
  std::vector<Renderer*> renderers_;  // creation order, nullptr holes until compacted
  int rendererCount_ = 0;
  std::uint64_t nextSequence_ = 0;
  std::vector<Ordered> sorted_;
  std::vector<Renderer*> drawOrder_;
};

}  // namespace engine
