/*
 * Builds colours from hue, rounds them to 8 bits, and chooses readable text by turning luminance
 * into contrast ratios and comparing two of them.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color ColorFromHsv(float hue, float saturation, float value, float alpha) {
  const float h = std::isfinite(hue) ? hue - std::floor(hue) : 0.0f;  // 1.0 is red again
  const float s = std::clamp(saturation, 0.0f, 1.0f);
  const float v = std::clamp(value, 0.0f, 1.0f);
  const float sector = h * 6.0f;
  // A tiny negative hue can round h up to 1, which makes sector 6; the cap keeps it in the last
  // case, where it still gives red.
  const int i = std::min(static_cast<int>(sector), 5);
  // Hue 0.25 at full saturation and value: sector 1.5, f 0.5, q 0.5, result (0.5, 1, 0).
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

float RelativeLuminance(Color color) {
  auto linear = [](float c) {
    const float v = std::clamp(c, 0.0f, 1.0f);
    // Undoes the sRGB curve, since the weights below apply to linear light.
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

float ContrastRatio(Color a, Color b) {
  const float la = RelativeLuminance(a);
  const float lb = RelativeLuminance(b);
  // The 0.05 keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color ReadableOn(Color background, Color dark, Color light) {
  return ContrastRatio(background, dark) >= ContrastRatio(background, light) ? dark : light;
}

Color32 ToColor32(Color color) {
  auto channel = [](float c) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

}  // namespace engine
