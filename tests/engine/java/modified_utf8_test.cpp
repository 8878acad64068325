// The game's UTF-8 against JNI's modified UTF-8: NULs and characters outside the Basic
// Multilingual Plane take JNI's forms and come back, plain text passes untouched, and malformed
// bytes either way become U+FFFD without swallowing the good text beside them.
#include "engine/java/modified_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace java_test {
namespace {

using engine::java::FromModifiedUtf8;
using engine::java::ToModifiedUtf8;
using namespace std::string_literals;

// Feeds byte strings through the two converters and compares the exact bytes that come out.
// Well-formed text is checked in both directions, while malformed text is checked one way, because
// a replacement character cannot give back the bytes it stands for. U+FFFD takes the same three
// bytes in both encodings, so one constant serves both.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(ModifiedUtf8Test, WellFormedTextTakesJnisFormAndComesBack) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string modified;
  };
  // U+1F600 becomes the surrogates D83D and DE00, each written as three bytes, so four bytes turn
  // into six. The s suffix keeps text after a NUL, which a plain literal would lose. Some literals
  // are split because a hex escape would otherwise take the following "b" as another digit.
  const Case cases[] = {
      {"empty", "", ""},
      {"ascii", "Revive", "Revive"},
      {"two-byte", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"three-byte (full-width comma)",
       "a\xEF\xBC\x8C"
       "b",
       "a\xEF\xBC\x8C"
       "b"},
      {"embedded NUL", "a\0b"s,
       "a\xC0\x80"
       "b"},
      {"NUL alone", "\0"s, "\xC0\x80"},
      {"emoji U+1F600", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
      {"last code point U+10FFFF", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
      {"first supplementary U+10000", "\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},
      {"mixed", "x\0\xF0\x9F\x8E\xAF\xC3\xA9"s, "x\xC0\x80\xED\xA0\xBC\xED\xBE\xAF\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ToModifiedUtf8(c.utf8), c.modified);
    EXPECT_EQ(FromModifiedUtf8(c.modified), c.utf8);
  }
}

TEST(ModifiedUtf8Test, MalformedUtf8BecomesReplacementCharacters) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string modified;
  };
  // A cut-off sequence that was valid so far gives one replacement, as E2 82 does. Where the
  // second byte already rules the sequence out, each byte gets its own, so ED A0 80 gives three.
  // C0 80 is JNI's NUL but not valid UTF-8, so it gives two here.
  const Case cases[] = {
      {"lone continuation byte", "a\x80z", "a" + kReplacement + "z"},
      {"truncated sequence at the end", "a\xE2\x82", "a" + kReplacement},
      {"truncated sequence before text", "\xE2\x82z", kReplacement + "z"},
      {"overlong NUL", "\xC0\x80", kReplacement + kReplacement},
      {"overlong slash", "\xE0\x80\xAF", kReplacement + kReplacement + kReplacement},
      {"encoded surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80",
       kReplacement + kReplacement + kReplacement + kReplacement},
      {"invalid lead bytes", "\xFF\xFE", kReplacement + kReplacement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ToModifiedUtf8(c.utf8), c.modified);
  }
}

TEST(ModifiedUtf8Test, LoneSurrogatesAndMalformedModifiedTextBecomeReplacementCharacters) {
  // The fields are in the opposite order to the tables above, because here the modified form is
  // the input.
  struct Case {
    const char* what;
    std::string modified;
    std::string utf8;
  };
  // A lone half is a complete three-byte unit in this encoding, so it gives one replacement, not
  // three. Of two high halves before a low one, the first is replaced and the second still pairs
  // up. A raw NUL byte is accepted as it is, although the other direction never writes one.
  const Case cases[] = {
      {"high half alone",
       "a\xED\xA0\xBD"
       "b",
       "a" + kReplacement + "b"},
      {"low half alone", "a\xED\xB8\x80", "a" + kReplacement},
      {"two high halves then a low one", "\xED\xA0\xBD\xED\xA0\xBD\xED\xB8\x80",
       kReplacement + "\xF0\x9F\x98\x80"},
      {"raw NUL byte", "a\0b"s, "a\0b"s},
      {"truncated three-byte unit", "\xE2\x82", kReplacement},
      {"four-byte form (not JNI's)", "\xF0\x9F\x98\x80",
       kReplacement + kReplacement + kReplacement + kReplacement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FromModifiedUtf8(c.modified), c.utf8);
  }
}

}  // namespace
}  // namespace java_test
