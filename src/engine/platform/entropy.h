// EntropySource: where fresh 128-bit identifiers and readings of the local clock come from. By
// default they are the system's (std::random_device and the real clock); a host that wants
// repeatable runs switches to a seeded backend, whose identifiers and clock readings follow from
// the seed alone. The game reaches identifiers and ticks only through this extension.
// Needs the engine only to be an extension.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/extension.h"
#include "engine/platform/guid.h"
#include "engine/platform/random.h"

namespace engine {

class Engine;

/// 100-nanosecond ticks in one second.
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
/// Ticks from 0001-01-01 00:00 to 1970-01-01 00:00.
inline constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;

/// The local wall clock in ticks since 0001-01-01 00:00 local time.
std::int64_t LocalTicksNow();

/// A backend of EntropySource.
class EntropyBackend {
 public:
  virtual ~EntropyBackend() = default;
  /// A fresh identifier.
  virtual Guid NewGuid() = 0;
  /// The local clock in ticks since 0001-01-01 00:00 local time.
  virtual std::int64_t LocalTicks() = 0;
};

/// The system's randomness and the real clock.
class SystemEntropy final : public EntropyBackend {
 public:
  SystemEntropy();
  ~SystemEntropy() override;
  Guid NewGuid() override;
  std::int64_t LocalTicks() override { return LocalTicksNow(); }

 private:
  std::uint64_t Next64();

  struct Device;
  std::unique_ptr<Device> device_;  // empty when the system has no random device
  SplitMix64 fallback_;             // clock-seeded, used only without a device
};

/// Identifiers and clock readings that follow from a seed: a fixed starting day (2024-01-01 plus
/// a seed-chosen time of day), each reading 1 ms to 1 s after the one before.
class SeededEntropy final : public EntropyBackend {
 public:
  /// Ticks of 2024-01-01 00:00, the first day of every seeded clock.
  static constexpr std::int64_t kStartDayTicks = 638'396'640'000'000'000;

  explicit SeededEntropy(std::uint64_t seed);
  Guid NewGuid() override;
  std::int64_t LocalTicks() override;

 private:
  SplitMix64 ids_;
  SplitMix64 clock_;
  std::int64_t ticks_;
};

class EntropySource final : public EngineExtension {
 public:
  /// Starts with the system backend.
  explicit EntropySource(Engine& engine);

  /// Takes `backend` from now on (nullptr restores the system one).
  void SetBackend(std::unique_ptr<EntropyBackend> backend);
  /// Shorthand for SetBackend(SeededEntropy(seed)).
  void UseSeed(std::uint64_t seed);

  /// A fresh identifier.
  Guid NewGuid() { return backend_->NewGuid(); }
  /// The local clock in 100-nanosecond ticks since 0001-01-01 00:00 local time.
  std::int64_t LocalTicks() { return backend_->LocalTicks(); }

 private:
  std::unique_ptr<EntropyBackend> backend_;
};

}  // namespace engine
