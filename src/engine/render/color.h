// Colour helpers for drawing: colours from hue, saturation and value, luminance and contrast for
// readable text, and the 8-bit form the drawing backend takes. Needs nothing but
// engine/core/math.h.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

/// Hue as a fraction of the colour circle (0 and 1 are red), saturation and value in [0, 1],
/// converted to red, green and blue in the usual way. Hue outside [0, 1] wraps; the others clamp.
Color ColorFromHsv(float hue, float saturation, float value, float alpha = 1.0f);

/// A colour with 8-bit channels, in the byte order the drawing backend takes (r, g, b, a).
struct Color32 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  constexpr bool operator==(const Color32&) const = default;
};

/// Rounds each channel of `color` (clamped to [0, 1]) to 8 bits.
Color32 ToColor32(Color color);

/// Component-wise product of two colours (a tint applied to a colour).
constexpr Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// The relative luminance of `color` (sRGB channels, alpha ignored): 0 for black, 1 for white.
float RelativeLuminance(Color color);

/// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
float ContrastRatio(Color a, Color b);

/// Whichever of `dark` and `light` reads better on `background` (the higher contrast ratio).
Color ReadableOn(Color background, Color dark, Color light);

/// Linear blend of every channel; t is not clamped.
constexpr Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace engine
