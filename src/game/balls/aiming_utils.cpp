#include "game/balls/aiming_utils.h"

#include <cmath>

namespace dribo {

// Both conversions use the float constants the aim was tuned with; the trigonometry itself is done
// in double and rounded once to float.

engine::Vec2 Utils::xAxleDTV(float degree) {
  const float a = degree * 0.017453292f;
  const engine::Vec2 v{static_cast<float>(std::cos(static_cast<double>(a))),
                       static_cast<float>(std::sin(static_cast<double>(a)))};
  const float length = v.Length();
  if (length <= 1e-5f) return {};
  return {v.x / length, v.y / length};
}

float Utils::xAxleVTD(engine::Vec2 vec) {
  const float radians =
      static_cast<float>(std::atan2(static_cast<double>(vec.y), static_cast<double>(vec.x)));
  return std::fmod(radians * 57.29578f + 360.0f, 360.0f);
}

}  // namespace dribo
