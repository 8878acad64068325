/*
 * Gathers the adapters of every root first, inactive ones included, and calls Adapt only once the
 * whole list is built.
 */
#include "ui/screen_adapter.h"

#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace dribo {

void ScreenAdapter::AdaptAll(engine::Scene& scene) {
  std::vector<ScreenAdapter*> adapters;
  for (int i = 0; i < scene.RootCount(); ++i) {
    scene.Root(i)->GetComponentsInChildren(adapters, true);
  }
  for (ScreenAdapter* adapter : adapters) adapter->Adapt();
}

}  // namespace dribo
