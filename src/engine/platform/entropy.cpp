/*
 * Supplies version-4 identifiers and local-time ticks, either from the system or from a seed.
 * EntropySource owns one backend and its calls go there. SystemEntropy draws from the random
 * device and moves to a SplitMix64 mixer once that device fails. SeededEntropy keeps separate
 * mixers for identifiers and for the clock, so asking for one does not shift the sequence of the
 * other.
 */
#include "engine/platform/entropy.h"

#include <chrono>
#include <ctime>
#include <random>

namespace engine {
namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr std::int64_t kSeededStepMin = kTicksPerSecond / 1000;  // 1 ms
constexpr std::int64_t kSeededStepMax = kTicksPerSecond;         // 1 s
// Keeps the clock mixer's starting state apart from that of ids_, which takes the seed unchanged.
constexpr std::uint64_t kClockStreamSalt = 0xC10C'C10C'5EED'0001ull;

/// Seconds the local time is ahead of UTC at `now` (0 where the system cannot tell).
std::int64_t UtcOffsetSeconds(std::time_t now) {
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &now) != 0) return 0;
#else
  if (localtime_r(&now, &local) == nullptr) return 0;
#endif
  using namespace std::chrono;
  // The local calendar fields are read as if they were UTC, so subtracting the real time leaves
  // the offset: 14:00 local at 12:00 UTC gives 7200. tm_year counts from 1900 and tm_mon from 0.
  const sys_days day = year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                       std::chrono::day{static_cast<unsigned>(local.tm_mday)};
  const std::int64_t localSeconds = day.time_since_epoch().count() * 86'400LL +
                                    local.tm_hour * 3'600LL + local.tm_min * 60LL + local.tm_sec;
  return localSeconds - static_cast<std::int64_t>(now);
}

}  // namespace

std::int64_t LocalTicksNow() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  const auto now = std::chrono::system_clock::now();
  const std::int64_t utcTicks =
      std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count() + kTicksAtUnixEpoch;
  const std::int64_t offset = UtcOffsetSeconds(std::chrono::system_clock::to_time_t(now));
  return utcTicks + offset * kTicksPerSecond;
}

// --- system -------------------------------------------------------------------------------------

struct SystemEntropy::Device {
  std::random_device device;
};

// The object's address is mixed in so that two objects alive together get different fallback seeds
// even at the same clock reading.
SystemEntropy::SystemEntropy()
    : fallback_(static_cast<std::uint64_t>(LocalTicksNow()) ^
                reinterpret_cast<std::uintptr_t>(this)) {
  try {
    device_ = std::make_unique<Device>();
  } catch (const std::exception&) {
    device_.reset();  // no random device on this system: the clock-seeded mixer stands in
  }
}

SystemEntropy::~SystemEntropy() = default;

std::uint64_t SystemEntropy::Next64() {
  if (device_) {
    try {
      const std::uint64_t high = device_->device();
      const std::uint64_t low = device_->device();
      return (high << 32) ^ low;
    } catch (const std::exception&) {
      // The first failure drops the device for good: this call and later ones use fallback_, and a
      // half already drawn is discarded.
      device_.reset();
    }
  }
  return fallback_.Next();
}

Guid SystemEntropy::NewGuid() {
  const std::uint64_t high = Next64();
  const std::uint64_t low = Next64();
  return Guid::FromRandomBits(high, low);
}

// --- seeded -------------------------------------------------------------------------------------

SeededEntropy::SeededEntropy(std::uint64_t seed)
    : ids_(seed), clock_(seed ^ kClockStreamSalt), ticks_(kStartDayTicks) {
  ticks_ += static_cast<std::int64_t>(clock_.Next() % static_cast<std::uint64_t>(kTicksPerDay));
}

Guid SeededEntropy::NewGuid() {
  // Separate statements fix which draw is the high half; as call arguments their order would be
  // unspecified, and a seed could give different identifiers.
  const std::uint64_t high = ids_.Next();
  const std::uint64_t low = ids_.Next();
  return Guid::FromRandomBits(high, low);
}

std::int64_t SeededEntropy::LocalTicks() {
  const auto spread = static_cast<std::uint64_t>(kSeededStepMax - kSeededStepMin);
  // The remainder is below spread, so a step is 10,000 to 9,999,999 ticks and readings strictly
  // increase.
  ticks_ += kSeededStepMin + static_cast<std::int64_t>(clock_.Next() % spread);
  return ticks_;
}

// --- the extension ------------------------------------------------------------------------------

EntropySource::EntropySource(Engine& /*engine*/) : backend_(std::make_unique<SystemEntropy>()) {}

void EntropySource::SetBackend(std::unique_ptr<EntropyBackend> backend) {
  // NewGuid and LocalTicks use backend_ without a null test, so null is replaced here.
  backend_ = backend ? std::move(backend) : std::make_unique<SystemEntropy>();
}

void EntropySource::UseSeed(std::uint64_t seed) {
  SetBackend(std::make_unique<SeededEntropy>(seed));
}

}  // namespace engine
