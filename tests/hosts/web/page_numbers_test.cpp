/*
 * Feeds ConventionsFromParts the separators and group sizes of a formatted number, then formats a
 * value with the result through FormatN1, so each row checks the two steps together by the text
 * they produce.
 */
#include "hosts/web/page_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dribo::web {
namespace {

// The parts browsers format 1234567890.5 into, and how the game then shows numbers.
TEST(PageNumbers, TheBrowsersPartsBecomeTheGamesConventions) {
  struct Case {
    const char* locale;
    std::string decimal;
    std::string group;
    // Digits per group counted from the right: 1,23,45,67,890 gives {3, 2, 2, 2, 1}, and a 10
    // alone means no grouping.
    std::vector<int> sizes;
    double value;
    const char* shown;
  };
  // One decimal is shown even for whole values, as in 25000, and an empty decimal part falls back
  // to a point.
  const Case cases[] = {
      {"en-US", ".", ",", {3, 3, 3, 1}, 1234567.5, "1,234,567.5"},
      {"de-DE", ",", ".", {3, 3, 3, 1}, 1234.5, "1.234,5"},
      {"fr-FR", ",", "\u202f", {3, 3, 3, 1}, 25000.0, "25\u202f000,0"},
      {"en-IN", ".", ",", {3, 2, 2, 2, 1}, 1234567.5, "12,34,567.5"},
      {"no groups", ".", "", {10}, 1234567.5, "1234567.5"},
      {"one short group", ".", ",", {3, 1}, 1234.5, "1,234.5"},
      {"no decimal part given", "", ",", {3, 3, 3, 1}, 1.5, "1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const engine::NumberConventions conventions = ConventionsFromParts(c.decimal, c.group, c.sizes);
    EXPECT_EQ(engine::FormatN1(c.value, conventions), c.shown);
  }
}

}  // namespace
}  // namespace dribo::web
