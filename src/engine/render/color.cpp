#include "engine/render/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color ColorFromHsv(float hue, float saturation, float value, float alpha) {
  const float h = std::isfinite(hue) ? hue - std::floor(hue) : 0.0f;  // 1.0 is red again
  const float s = std::clamp(saturation, 0.0f, 1.0f);
  const float v = std::clamp(value, 0.0f, 1.0f);
  const float sector = h * 6.0f;
  const int i = std::min(static_cast<int>(sector), 5);
  const float f = sector - static_cast<float>(i);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (i) {
    case 0:
      return {v, t, p, alpha};
    case 1:
      return {q, v, p, alpha};
    case 2:
      return {p, v, t, alpha};
    case 3:
      return {p, q, v, alpha};
    case 4:
      return {t, p, v, alpha};
    default:
      return {v, p, q, alpha};
  }
}

Color32 ToColor32(Color color) {
  auto channel = [](float c) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

}  // namespace engine
