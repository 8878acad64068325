// Reading UTF-8 text one character at a time. Malformed bytes read as U+FFFD, one per byte, so
// bad text still draws (with replacement marks) and never reads past its end.
#pragma once

#include <string_view>

namespace engine {

/// The character at `position` of `text`; moves `position` past it. Call while position < size.
char32_t NextCodepoint(std::string_view text, size_t& position);

}  // namespace engine
