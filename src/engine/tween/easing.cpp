/*
 * Maps linear progress to eased progress with one polynomial per curve.
 */
#include "engine/tween/easing.h"

namespace engine {

float EaseProgress(Ease ease, float t) {
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kOutQuad:
      return t * (2.0f - t);  // 1 - (1 - t)^2
    case Ease::kInQuad:
      return t * t;
    // Both halves give 0.5 at t = 0.5, so they join without a jump.
    case Ease::kInOutQuad: {
      if (t < 0.5f) return 2.0f * t * t;
      const float u = 1.0f - t;
      return 1.0f - 2.0f * u * u;
    }
  }
  return t;
}

}  // namespace engine
