// BestGameWatch: how the home screen reaches a host that can play the kept best game again. A host
// that keeps replays sets both calls; without them the home screen offers no play button.
#pragma once

#include <functional>

#include "engine/core/extension.h"

namespace engine {
class Engine;
}

namespace dribo {

class BestGameWatch final : public engine::EngineExtension {
 public:
  explicit BestGameWatch(engine::Engine& /*engine*/) {}

  /// True when a best game is kept and can be watched.
  std::function<bool()> available;
  /// Plays the kept best game (the host ends this run and shows the replay).
  std::function<void()> watch;

  /// Whether the play button belongs on the home screen now.
  bool Available() const { return available && watch && available(); }
};

}  // namespace dribo
