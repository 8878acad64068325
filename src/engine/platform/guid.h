// Guid: a 128-bit identifier (random, version 4) with its bytes, a 32-bit hash and the usual
// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" text. Fresh ones come from EntropySource.
// Needs nothing else of the engine.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Guid {
 public:
  using Bytes = std::array<std::uint8_t, 16>;

  /// The all-zero identifier.
  Guid() = default;
  explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

  /// A version-4 identifier from 128 random bits (six of them become the version and variant).
  static Guid FromRandomBits(std::uint64_t high, std::uint64_t low);

  const Bytes& GetBytes() const { return bytes_; }
  /// 32-bit hash: the four 32-bit little-endian words of the bytes, combined with xor.
  std::int32_t Hash() const;
  /// Lower-case hex in 8-4-4-4-12 groups, the bytes in order.
  std::string ToString() const;

  bool operator==(const Guid&) const = default;

 private:
  Bytes bytes_{};
};

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
  std::size_t operator()(const engine::Guid& guid) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(guid.Hash()));
  }
};
