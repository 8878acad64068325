#include "engine/platform/random.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

constexpr std::uint32_t kTopBitsMax = 0xFFFFFFu;  // 24 bits: every value is exact in a float

}  // namespace

std::uint64_t SplitMix64::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::Seed(std::int32_t seed) {
  // Two distinct SplitMix64 outputs are never both zero, so the state is never all zero.
  SplitMix64 mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
  const std::uint64_t first = mix.Next();
  const std::uint64_t second = mix.Next();
  state_ = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(first >> 32),
            static_cast<std::uint32_t>(second), static_cast<std::uint32_t>(second >> 32)};
}

std::uint32_t Random::NextUInt32() {
  const std::uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

int Random::Range(int a, int b) {
  std::uint32_t raw = NextUInt32();
  if (b <= a) return a;
  // Lemire's multiply-and-reject: unbiased, and integer-only so every platform agrees.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  std::uint64_t product = static_cast<std::uint64_t>(raw) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      raw = NextUInt32();
      product = static_cast<std::uint64_t>(raw) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float a, float b) {
  return MapToRange(NextUInt32(), a, b);
}

float Random::MapToRange(std::uint32_t raw, float a, float b) {
  const std::uint32_t top = raw >> 8;
  if (top == 0) return a;
  if (top == kTopBitsMax) return b;
  // One operation per statement, so no compiler fuses them into a multiply-add that would round
  // differently on another platform.
  const double unit = static_cast<double>(top) / static_cast<double>(kTopBitsMax);
  const double span = static_cast<double>(b) - static_cast<double>(a);
  const double offset = span * unit;
  const double value = static_cast<double>(a) + offset;
  const auto result = static_cast<float>(value);
  return std::clamp(result, std::min(a, b), std::max(a, b));
}

}  // namespace engine
