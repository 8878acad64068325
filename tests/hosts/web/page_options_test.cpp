/*
 * Runs ParsePageQuery over tables of query strings, first those it accepts with the options they
 * give, then those it refuses with a piece of the expected message. Options left out of a query
 * must come back with their defaults, so each accepted row checks them all.
 */
#include "hosts/web/page_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dribo::web {
namespace {

TEST(PageOptions, TheAddressQueryChoosesAutoplaySeedGamesAndSpeed) {
  struct Case {
    const char* query;
    bool autoplay;
    std::optional<std::uint64_t> seed;
    int games;
    int speed;
  };
  // The leading '?' is optional and empty pieces between '&' signs are skipped. The long seed is
  // the largest 64-bit unsigned value, which must survive unrounded.
  const Case cases[] = {
      {"", false, std::nullopt, 1, 1},
      {"?", false, std::nullopt, 1, 1},
      {"?autoplay", true, std::nullopt, 1, 1},
      {"autoplay=1&seed=7", true, 7, 1, 1},
      {"?autoplay&seed=1&games=3&speed=40", true, 1, 3, 40},
      {"?seed=18446744073709551615", false, 18446744073709551615u, 1, 1},
      {"?&autoplay&&speed=1000&", true, std::nullopt, 1, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    std::string error;
    const std::optional<PageOptions> options = ParsePageQuery(c.query, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->game.autoplay, c.autoplay);
    EXPECT_EQ(options->game.seed, c.seed);
    EXPECT_EQ(options->game.games, c.games);
    EXPECT_EQ(options->framesPerBrowserFrame, c.speed);
    // No accepted query may turn this on; the refusals below include headless as an unknown
    // option.
    EXPECT_FALSE(options->game.headless);
  }
}

TEST(PageOptions, BadQueriesAreRefusedWithTheReason) {
  struct Case {
    const char* query;
    const char* reason;
  };
  // Speed is tried just outside its range of 1 to 1000, and games and speed are each refused
  // without autoplay.
  const Case cases[] = {
      {"?bogus", "unknown option 'bogus'"},
      {"?headless", "unknown option 'headless'"},
      {"?autoplay=no", "autoplay is a switch"},
      {"?seed", "seed needs a value"},
      {"?seed=-1", "--seed needs a whole number"},
      {"?games=2", "--games needs --autoplay"},
      {"?autoplay&speed", "speed needs a value"},
      {"?autoplay&speed=0", "speed needs a whole number from 1 to 1000, not '0'"},
      {"?autoplay&speed=1001", "not '1001'"},
      {"?autoplay&speed=fast", "not 'fast'"},
      {"?autoplay&speed=4x", "not '4x'"},
      {"?speed=4", "speed needs autoplay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    std::string error;
    EXPECT_FALSE(ParsePageQuery(c.query, error).has_value());
    // A substring is enough, so a row can give only the telling part, such as "not '4x'".
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace dribo::web
