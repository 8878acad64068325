/*
 * Packs two 64-bit halves into sixteen bytes, most significant first, and derives the hash and the
 * text from those bytes by shifts, so neither depends on the machine's byte order.
 */
#include "engine/platform/guid.h"

namespace engine {

Guid Guid::FromRandomBits(std::uint64_t high, std::uint64_t low) {
  Bytes bytes{};
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
    bytes[8 + i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return Guid(bytes);
}

std::int32_t Guid::Hash() const {
  std::uint32_t hash = 0;
  for (std::size_t word = 0; word < 4; ++word) {
    std::uint32_t value = 0;
    // Runs from byte 3 down to byte 0, so bytes 01 02 03 04 give 0x04030201.
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | bytes_[word * 4 + i];
    hash ^= value;
  }
  return static_cast<std::int32_t>(hash);
}

std::string Guid::ToString() const {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  // 32 hex digits and four hyphens.
  text.reserve(36);
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes_[i] >> 4]);
    text.push_back(kHex[bytes_[i] & 0x0F]);
  }
  return text;
}

}  // namespace engine
