// The difficulty formulas of one row. Every step is a 32-bit float operation in the order the
// formulas are written, so that two builds of the game draw from the same distributions.
#include <algorithm>
#include <cmath>

#include "game/field/dribo_blocks.h"

namespace dribo {

namespace {

/// Nearest whole number, halves to the even neighbour (4.5 -> 4, 3.5 -> 4).
std::int32_t Nearest(float x) {
  const float down = std::floor(x);
  const float fraction = x - down;
  float result = down;
  if (fraction > 0.5f) {
    result = down + 1.0f;
  } else if (fraction == 0.5f) {
    result = std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
  }
  return static_cast<std::int32_t>(result);
}

}  // namespace

RowParams RowParams::For(std::int32_t rows, std::int32_t round, std::int32_t balls) {
  const float R = static_cast<float>(rows);
  const float N = static_cast<float>(round);
  const float B = static_cast<float>(balls);
  RowParams p;
  p.T = (R - 5.0f) * 1.5f;
  p.F = std::max(p.T * 0.21f, 0.0f) + 1.2f;
  p.D = std::min(std::max(p.T * 0.18f, 0.0f) + 1.5f, 2.6f);
  p.A = std::max(Nearest(R * -0.25f + 4.0f), 2);
  const std::int32_t cap = static_cast<std::int32_t>(std::ceil(R * 0.5f * 50.0f));
  p.H = std::min(std::max(Nearest(p.F * B * 0.5f) + Nearest(N * 0.9f), 1), cap);
  p.normalLow = p.H > 3 ? p.H / 2 : 1;
  p.normalHigh = p.H + 1;
  const float wide = p.F * static_cast<float>(p.H);
  const std::int32_t P = static_cast<std::int32_t>(wide);
  p.wideLow = P >= 8 ? P / 4 : 1;
  p.wideHigh = wide;
  return p;
}

}  // namespace dribo
