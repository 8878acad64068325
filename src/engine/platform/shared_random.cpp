/*
 * Mixes an identifier's hash with the clock to give the shared generator its first seed.
 */
#include "engine/platform/shared_random.h"

#include "engine/core/engine.h"
#include "engine/platform/entropy.h"

namespace engine {

SharedRandom::SharedRandom(Engine& engine) {
  EntropySource& entropy = engine.Get<EntropySource>();
  const std::int32_t hash = entropy.NewGuid().Hash();
  const auto ticks = static_cast<std::uint64_t>(entropy.LocalTicks());
  // The casts keep the low 32 bits of the ticks.
  random_.Seed(static_cast<std::int32_t>(static_cast<std::uint32_t>(hash) ^
                                         static_cast<std::uint32_t>(ticks)));
}

}  // namespace engine
