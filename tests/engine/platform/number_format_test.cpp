// N1 formatting: one decimal, halves away from zero after taking the value at its type's
// precision, thousands grouped, in given or the device's conventions. The block labels
// (v / 1000 as a float) come out as the decimal value rounded, for every v they use.
#include "engine/platform/number_format.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/device_number_format.h"
#include "engine/platform/locale_support.h"

// glibc's newlocale never frees the search list it builds from LOCPATH, which the locale tests
// set; that is the C library's, not ours, so the leak checker of sanitizer builds skips it.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer looks this function up by its exact name, hence the C linkage. The text after
  // "leak:" is matched against the frames of a leak's allocation stack, so leaks that do not pass
  // through that one function are still reported.
  return "leak:__argz_add_sep\n";
}

namespace platform_test {
namespace {

using engine::FormatN1;
using engine::NumberConventions;

// The expected side of most tables below: point as decimal mark, comma between groups of three.
const NumberConventions kInvariant = NumberConventions::Invariant();
// The fields are the decimal mark, the group separator and the group sizes. Sizes are bytes, not
// digits: "\3" is one byte of value 3, read from the decimal mark leftwards, with the last size
// repeating.
const NumberConventions kGerman{",", ".", "\3"};

struct DoubleCase {
  double value;
  const char* text;
};

// Lets a failing expectation name the value with `<< c`.
std::ostream& operator<<(std::ostream& out, const DoubleCase& c) {
  return out << c.value;
}

TEST(FormatN1Test, DoublesRoundHalvesAwayFromZeroAndGroupThousands) {
  // Several inputs lie just below the half as doubles: 0.15 is stored as 0.1499999999999999944,
  // and rounding that directly would give 0.1. Taken at 15 significant digits first it is 0.15
  // again, which rounds to 0.2. Grouping has to follow rounding, since 999.95 gains a digit and
  // becomes 1,000.0. A negative value that rounds to zero loses its sign, as -0.04 does.
  const DoubleCase cases[] = {
      {0.0, "0.0"},
      {1234.5, "1,234.5"},
      {0.05, "0.1"},
      {0.15, "0.2"},
      {0.25, "0.3"},
      {0.35, "0.4"},
      {1234.55, "1,234.6"},
      {999.95, "1,000.0"},
      {999.94, "999.9"},
      {0.04, "0.0"},
      {0.004, "0.0"},
      {0.049999, "0.0"},
      {12.0, "12.0"},
      {100.0, "100.0"},
      {999.0, "999.0"},
      {1000.0, "1,000.0"},
      {1234567.89, "1,234,567.9"},
      {-0.05, "-0.1"},
      {-0.15, "-0.2"},
      {-1234.55, "-1,234.6"},
      {-0.04, "0.0"},
      {-0.0, "0.0"},
      {9.95, "10.0"},
      {99999.95, "100,000.0"},
      {1e15, "1,000,000,000,000,000.0"},
      {123456789012345678.0, "123,456,789,012,346,000.0"},  // 15 significant digits
      {1e-300, "0.0"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(FormatN1(c.value, kInvariant), c.text) << c;
  }
}

TEST(FormatN1Test, FloatsAreTakenAtFloatPrecisionFirst) {
  struct Case {
    // Has to stay a float so that the float precision applies. 1.15f widened to double is
    // 1.1499999761581421, which 15 digits would round to 1.1; at 7 digits it is 1.150000 and gives
    // 1.2. The same 7 digits turn 16777216 into 16,777,220.
    float value;
    const char* text;
  };
  const Case cases[] = {
      {1.5f, "1.5"},
      {25.0f, "25.0"},
      {1.05f, "1.1"},
      {1.15f, "1.2"},
      {0.05f, "0.1"},
      {0.15f, "0.2"},
      {999.95f, "1,000.0"},
      {999.999f, "1,000.0"},
      {123.456f, "123.5"},
      {-2.25f, "-2.3"},
      {16777216.0f, "16,777,220.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatN1(c.value, kInvariant), c.text) << c.value;
  }
}

TEST(FormatN1Test, EveryBlockLabelValueShowsItsDecimalValueRounded) {
  // Block labels show v / 1000 computed as a float; the text must be v / 1000 to one decimal,
  // halves up, for every v from 1,000 to 999,999.
  for (int v = 1000; v <= 999'999; ++v) {
    // Integer arithmetic keeps the expectation free of float error: 1,049 gives 10 tenths ("1.0"),
    // 1,050 gives 11 ("1.1").
    const int tenths = (v + 50) / 100;
    std::string whole = std::to_string(tenths / 10);
    // One comma is enough, because the largest v, 999,999, gives 10,000 tenths and so a whole part
    // of 1000.
    if (whole.size() > 3) whole.insert(whole.size() - 3, ",");
    const std::string expected = whole + "." + std::to_string(tenths % 10);
    const std::string text = FormatN1(static_cast<float>(v) / 1000.0f, kInvariant);
    // An assertion, so that a broken rounding rule stops at the first wrong v instead of reporting
    // up to 999,000 of them.
    ASSERT_EQ(text, expected) << v;
  }
  EXPECT_EQ(FormatN1(1500.0f / 1000.0f, kInvariant) + "K", "1.5K");
  EXPECT_EQ(FormatN1(25000.0f / 1000.0f, kInvariant) + "K", "25.0K");
}

TEST(FormatN1Test, NotANumberAndInfinities) {
  EXPECT_EQ(FormatN1(std::numeric_limits<double>::quiet_NaN(), kInvariant), "NaN");
  EXPECT_EQ(FormatN1(std::numeric_limits<double>::infinity(), kInvariant), "Infinity");
  EXPECT_EQ(FormatN1(-std::numeric_limits<float>::infinity(), kInvariant), "-Infinity");
  // The largest double only has to give some text; its more than 300 digits are not spelled out
  // here.
  EXPECT_FALSE(FormatN1(std::numeric_limits<double>::max(), kInvariant).empty());
}

TEST(FormatN1Test, ConventionsChooseSeparatorsAndGroupSizes) {
  struct Case {
    const char* name;
    NumberConventions conventions;
    double value;
    const char* text;
  };
  // In the Indian case the sizes are 3, then 2 repeating, so 123456789 splits into 789, 56, 34 and
  // 12. A size of CHAR_MAX or 0 ends grouping, which leaves 1234 whole in front of 567. The braces
  // in std::string{3, CHAR_MAX} make a string of those two bytes; parentheses would make three
  // copies of the second. Separators are strings, not characters, because the narrow space and the
  // Swiss apostrophe take several bytes in UTF-8.
  const Case cases[] = {
      {"german", kGerman, 1234567.25, "1.234.567,3"},
      {"german small", kGerman, 999.95, "1.000,0"},
      {"german negative", kGerman, -0.05, "-0,1"},
      {"indian", {".", ",", "\3\2"}, 123456789.0, "12,34,56,789.0"},
      {"no grouping", {".", ",", ""}, 1234567.0, "1234567.0"},
      {"grouping stops", {".", ",", std::string{3, CHAR_MAX}}, 1234567.0, "1234,567.0"},
      {"zero ends grouping", {".", ",", std::string{3, 0}}, 1234567.0, "1234,567.0"},
      {"narrow space", {",", "\u202f", "\3"}, 1234567.5, "1\u202f234\u202f567,5"},
      {"swiss", {".", "\u2019", "\3"}, 12345.0, "12\u2019345.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatN1(c.value, c.conventions), c.text) << c.name;
  }
}

// --- the device's conventions --------------------------------------------------------------------

class DeviceConventionsTest : public ::testing::Test {
 protected:
  // Runs before every test of the fixture, so neither the machine's own locale nor a variable set
  // by an earlier test decides a result. LC_ALL outranks LC_NUMERIC, which outranks LANG, so all
  // three have to go.
  DeviceConventionsTest() {
    unsetenv("LANG");
    unsetenv("LC_NUMERIC");
    unsetenv("LC_ALL");
  }
};

TEST_F(DeviceConventionsTest, UnsetPlainOrUnknownLocalesGiveTheInvariantStyle) {
  struct Case {
    const char* lcAll;  // nullptr: unset
    bool unknown;
  };
  const Case cases[] = {{nullptr, false},
                        {"C", false},
                        {"POSIX", false},
                        {"C.UTF-8", false},
                        {"xx_NOWHERE.UTF-8", true}};
  for (const Case& c : cases) {
    // The pointer is null for the unset case, so a readable label takes its place.
    SCOPED_TRACE(c.lcAll ? c.lcAll : "(unset)");
    if (c.lcAll) {
      setenv("LC_ALL", c.lcAll, 1);
    } else {
      unsetenv("LC_ALL");
    }
    std::string problem;
    EXPECT_EQ(engine::EnvironmentConventions(&problem), kInvariant);
    // A problem is reported just for the name the system does not know; an unset or plain locale
    // is a normal answer, not a failure.
    EXPECT_EQ(problem.empty(), !c.unknown) << problem;

    // A new engine for each case starts with an empty log and cannot carry over the conventions of
    // the case before.
    engine::Engine engine;
    engine.GetLog().SetCapture(true);
    engine.GetLog().SetEcho(false);
    EXPECT_EQ(engine.Get<engine::DeviceNumberFormat>().N1(1234.55), "1,234.6");
    EXPECT_EQ(engine.GetLog().Entries().size(), c.unknown ? 1u : 0u);  // one warning if unknown
  }
}

TEST_F(DeviceConventionsTest, AGermanLocaleGivesGermanNumbers) {
  const std::string german = EnsureUtf8Locale("de_DE");
  // Skipping leaves the test here, so the name is not empty from this point on.
  if (german.empty()) GTEST_SKIP() << "no de_DE locale here, and localedef cannot make one";

  const auto conventions = engine::ConventionsOfLocale(german);
  ASSERT_TRUE(conventions.has_value());
  EXPECT_EQ(FormatN1(1234567.25, *conventions), "1.234.567,3");
  EXPECT_EQ(FormatN1(0.05f, *conventions), "0,1");

  setenv("LC_ALL", german.c_str(), 1);
  EXPECT_EQ(engine::EnvironmentConventions().decimalPoint, ",");
  // LC_ALL has to go first, as it would otherwise still decide and hide what LC_NUMERIC does. LANG
  // is set to C to show that the numeric variable wins over it.
  unsetenv("LC_ALL");
  setenv("LANG", "C", 1);
  setenv("LC_NUMERIC", german.c_str(), 1);  // only the numeric part counts
  EXPECT_EQ(engine::EnvironmentConventions().decimalPoint, ",");
  engine::Engine engine;
  EXPECT_EQ(engine.Get<engine::DeviceNumberFormat>().N1(1234.55), "1.234,6");
}

TEST_F(DeviceConventionsTest, AFrenchLocaleSeparatesGroupsWithANarrowSpaceInUtf8) {
  const std::string french = EnsureUtf8Locale("fr_FR");
  if (french.empty()) GTEST_SKIP() << "no fr_FR locale here, and localedef cannot make one";

  const auto conventions = engine::ConventionsOfLocale(french);
  ASSERT_TRUE(conventions.has_value());
  // The separator must arrive as the UTF-8 bytes of U+202F, which a check against a plain space
  // would miss.
  EXPECT_EQ(FormatN1(25000.0, *conventions), "25\u202f000,0");
}

TEST_F(DeviceConventionsTest, AHostCanSetTheConventionsItself) {
  engine::Engine engine;
  engine::DeviceNumberFormat& format = engine.Get<engine::DeviceNumberFormat>();
  // The fixture cleared the locale variables, so the comma expected below can come from this call
  // alone.
  format.SetConventions(kGerman);
  EXPECT_EQ(format.N1(1500.0f / 1000.0f), "1,5");
  // An unknown name gives no conventions at all, so callers can tell it apart from a locale that
  // uses the invariant style.
  EXPECT_EQ(engine::ConventionsOfLocale("xx_NOWHERE.UTF-8"), std::nullopt);
}

}  // namespace
}  // namespace platform_test
