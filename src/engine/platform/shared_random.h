// SharedRandom: the engine's one random generator, the one game code draws from and reseeds.
// Its first seed comes from the engine's EntropySource, so a seeded run repeats itself; choose the
// entropy backend before the first use.
#pragma once

#include <cstdint>

#include "engine/core/extension.h"
#include "engine/platform/random.h"

namespace engine {

class Engine;

class SharedRandom final : public EngineExtension {
 public:
  /// Seeds itself from a fresh identifier and the clock of Get<EntropySource>().
  explicit SharedRandom(Engine& engine);

  /// Restarts the sequence from `seed`.
  void InitState(std::int32_t seed) { random_.Seed(seed); }

  /// An integer in [a, b) (a when b <= a); see Random::Range.
  int Range(int a, int b) { return random_.Range(a, b); }
  /// A float between a and b, both ends included; see Random::Range.
  float Range(float a, float b) { return random_.Range(a, b); }

  /// The generator itself, for callers that keep a copy of its state.
  Random& Generator() { return random_; }

 private:
  Random random_;
};

}  // namespace engine
