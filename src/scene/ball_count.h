// BallCount: the number of balls the player owns, written above the cage ("12 balls"), since balls
// resting in the cage overlap into one white heap. It follows the play data every frame.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class TextLabel;
}

namespace dribo::scene {

class BallCount : public engine::Component {
 public:
  /// The world-space label it writes to.
  engine::Ref<engine::TextLabel> label;

  /// The label text for `balls` balls owned: "1 ball", "12 balls".
  static std::string TextFor(std::int32_t balls);

  void Update() override;

 private:
  std::int32_t shown_ = -1;
};

}  // namespace dribo::scene
