#include "engine/java/modified_utf8.h"

#include <cstdint>

namespace engine::java {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}
bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

/// Reads one character of standard UTF-8 at `at` and moves past it. Malformed input yields
/// U+FFFD and moves past the longest prefix that could have started a character (at least one
/// byte), so one bad byte never swallows the good text after it.
char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t c = 0;
  char32_t low = 0x80;
  char32_t high = 0xBF;  // range of the second byte, which rules out overlongs and surrogates
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    if (at >= text.size()) return kReplacement;
    const auto byte = static_cast<unsigned char>(text[at]);
    if (i == 1 ? (byte < low || byte > high) : !IsContinuation(byte)) return kReplacement;
    c = (c << 6) | (byte & 0x3F);
    ++at;
  }
  return c;
}

/// Reads one unit of modified UTF-8 (a character of the BMP or one surrogate half; NUL as C0 80
/// or, leniently, a raw zero byte) and moves past it; malformed input yields U+FFFD.
char32_t DecodeModifiedUnit(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  auto next = [&]() -> int {
    if (at >= text.size() || !IsContinuation(static_cast<unsigned char>(text[at]))) return -1;
    return static_cast<unsigned char>(text[at++]) & 0x3F;
  };
  if (lead >= 0xC0 && lead <= 0xDF) {
    const int b1 = next();
    if (b1 < 0) return kReplacement;
    const char32_t c = (char32_t{lead & 0x1Fu} << 6) | static_cast<char32_t>(b1);
    return (c >= 0x80 || c == 0) ? c : kReplacement;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    const int b1 = next();
    if (b1 < 0) return kReplacement;
    const int b2 = next();
    if (b2 < 0) return kReplacement;
    const char32_t c = (char32_t{lead & 0x0Fu} << 12) | (static_cast<char32_t>(b1) << 6) |
                       static_cast<char32_t>(b2);
    return c >= 0x800 ? c : kReplacement;
  }
  return kReplacement;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

/// One UTF-16 unit (or NUL) in modified UTF-8.
void AppendModifiedUnit(std::string& out, char32_t unit) {
  if (unit == 0) {
    out += '\xC0';
    out += '\x80';
  } else {
    AppendUtf8(out, unit);
  }
}

/// Text of printable ASCII and ordinary control bytes: the same in both encodings.
bool IsPlainAscii(std::string_view text) {
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == 0 || byte >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string ToModifiedUtf8(std::string_view utf8) {
  if (IsPlainAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 2);
  std::size_t at = 0;
  while (at < utf8.size()) {
    const char32_t c = DecodeUtf8(utf8, at);
    if (c >= 0x10000) {
      const char32_t v = c - 0x10000;
      AppendModifiedUnit(out, 0xD800 + (v >> 10));
      AppendModifiedUnit(out, 0xDC00 + (v & 0x3FF));
    } else {
      AppendModifiedUnit(out, c);
    }
  }
  return out;
}

std::string FromModifiedUtf8(std::string_view modified) {
  if (IsPlainAscii(modified)) return std::string(modified);
  std::string out;
  out.reserve(modified.size());
  std::size_t at = 0;
  while (at < modified.size()) {
    const char32_t c = DecodeModifiedUnit(modified, at);
    if (c >= 0xD800 && c <= 0xDBFF) {
      // A high half counts only when a low half follows; otherwise it stands alone.
      std::size_t after = at;
      if (after < modified.size()) {
        const char32_t next = DecodeModifiedUnit(modified, after);
        if (next >= 0xDC00 && next <= 0xDFFF) {
          AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00));
          at = after;
          continue;
        }
      }
      AppendUtf8(out, kReplacement);
    } else if (IsSurrogate(c)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

}  // namespace engine::java
