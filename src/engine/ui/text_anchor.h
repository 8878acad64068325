// TextAnchor: where a block of text sits against its reference point or rectangle: the
// vertical part (upper, middle, lower) and the horizontal part (left, centre, right) at once.
// Lines of a block are aligned by the horizontal part.
#pragma once

namespace engine {

enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight,
};

/// The horizontal part as a fraction: 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
/// The vertical part as a fraction from the bottom: 1 upper, 0.5 middle, 0 lower.
constexpr float VerticalFraction(TextAnchor anchor) {
  const int row = static_cast<int>(anchor) / 3;  // 0 upper, 1 middle, 2 lower
  return 1.0f - static_cast<float>(row) * 0.5f;
}

}  // namespace engine
