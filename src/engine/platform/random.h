// Random: a small, seedable pseudo-random generator (xoshiro128**) with its own range mapping, so
// that one seed gives the same draws on every platform and compiler (std distributions may
// differ between standard libraries). A value type: copy it to fork a sequence.
// SplitMix64 expands a seed into generator state; the entropy sources use it too.
// Needs nothing else of the engine.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// SplitMix64: a 64-bit counter-based mixer; every output of one stream is distinct.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();

 private:
  std::uint64_t state_;
};

class Random {
 public:
  /// A generator seeded with `seed` (the same seed always gives the same draws).
  explicit Random(std::int32_t seed = 0) { Seed(seed); }

  /// Restarts the sequence from `seed`.
  void Seed(std::int32_t seed);

  /// The next raw 32 bits.
  std::uint32_t NextUInt32();

  /// An integer in [a, b): never b. When b <= a the result is a. Always advances the generator.
  int Range(int a, int b);
  /// A float between a and b inclusive (either order); both ends can come out. One raw draw.
  float Range(float a, float b);

  /// The mapping Range(float) applies to one raw draw: raw 0 gives exactly a, raw 0xFFFFFFFF
  /// exactly b, anything else a value between them (only the top 24 bits count).
  static float MapToRange(std::uint32_t raw, float a, float b);

  bool operator==(const Random&) const = default;

 private:
  std::array<std::uint32_t, 4> state_{};
};

}  // namespace engine
