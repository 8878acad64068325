// TipArrow: the arrow hint that shows the player where to drag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

namespace dribo {

/// An endlessly cycling hint over a row of arrow images, on real time.
class TipArrow : public engine::Component {
 public:
  /// Sprite names of the frames (the first three are used).
  std::vector<std::string> ico;
  /// The arrow images; each shows the frame of its distance from the moving step.
  std::vector<engine::Ref<engine::Image>> img;

  /// Starts the cycle: a frame change every 0.5 s of real time, forever.
  void Start() override;

 private:
  std::int32_t seq = 0;
};

}  // namespace dribo
