// Reading UTF-8 text one character at a time. A stray or cut-short byte reads as U+FFFD, and so
// does a whole sequence that spells no character (overlong, surrogate, beyond U+10FFFF): bad
// text still draws, with replacement marks, and is never read past its end.
#pragma once

#include <string_view>

namespace engine {

/// The character at `position` of `text`; moves `position` past it. Call while position < size.
char32_t NextCodepoint(std::string_view text, size_t& position);

}  // namespace engine
