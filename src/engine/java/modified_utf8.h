// Text between the game (UTF-8) and JNI, whose string calls speak "modified UTF-8": U+0000 is the
// two bytes C0 80, and a character outside the Basic Multilingual Plane is its UTF-16 surrogate
// pair, each half written as its own three-byte sequence. Both directions take any bytes: what is
// not well formed becomes U+FFFD, so the JVM is never handed bytes it would misread. Needs nothing.
#pragma once

#include <string>
#include <string_view>

namespace engine::java {

/// The modified UTF-8 form of `utf8`: embedded NULs and 4-byte characters re-encoded, malformed
/// bytes replaced by U+FFFD. Text that needs none of that comes back byte for byte.
std::string ToModifiedUtf8(std::string_view utf8);

/// The UTF-8 form of `modified` (as JNI writes it): C0 80 back to NUL, surrogate pairs joined, a
/// lone surrogate or malformed byte replaced by U+FFFD.
std::string FromModifiedUtf8(std::string_view modified);

}  // namespace engine::java
