/*
 * Decodes one code point: the lead byte gives the sequence length, then the continuation bytes and
 * the resulting value are checked.
 */
#include "engine/render/utf8.h"

namespace engine {

char32_t NextCodepoint(std::string_view text, size_t& position) {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto lead = static_cast<unsigned char>(text[position++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
    smallest = 0x10000;
  } else {
    return kReplacement;
  }
  // Position is already past the lead byte, so a failure here or in the loop consumes that byte
  // alone and the next call resumes right after it.
  if (position + static_cast<size_t>(extra) > text.size()) return kReplacement;
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(text[position + static_cast<size_t>(i)]);
    if ((next & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (next & 0x3F);
  }
  position += static_cast<size_t>(extra);
  // Here the whole sequence is consumed: C0 80 decodes to 0, below 0x80, and gives one
  // replacement.
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

}  // namespace engine
