/*
 * Feeds argument lists to ParseOptions and checks the options or the refusal that comes back. Most
 * tests are tables: each row holds the arguments and the expected fields, and a loop parses each
 * row with a fresh error string. An accepted list yields an optional with a value, which the tests
 * check before they read through it; a refused list yields an empty optional and a reason in the
 * error string. No window or game is started, so the rows pin down only the parsing rules.
 */
#include "hosts/desktop/options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dribo::desktop {
namespace {

// One accepted command line and the fields it must produce. The last two members have defaults, so
// rows that give neither a screen nor a screenshot can stop after the height.
struct Accepted {
  std::vector<std::string> args;
  bool headless;
  int frames;
  int width;
  int height;
  bool screenGiven = false;
  std::string screenshot = "";
};

// Without --frames the count is -1, which keeps it apart from an explicit 0. Likewise screenGiven
// records that --screen was present, since the width and height alone are filled with 720 and 1280
// either way.
TEST(DesktopOptions, ParsesWhatItAccepts) {
  const Accepted cases[] = {
      {{}, false, -1, 720, 1280},
      {{"--headless"}, true, -1, 720, 1280},
      {{"--headless", "--frames", "600"}, true, 600, 720, 1280},
      {{"--frames", "0", "--headless"}, true, 0, 720, 1280},
      {{"--headless", "--screen", "1x1"}, true, -1, 1, 1, true},
      {{"--screen", "1080x1920", "--headless"}, true, -1, 1080, 1920, true},
      {{"--screen", "8192x8192"}, false, -1, 8192, 8192, true},
      // A screenshot run lasts 60 frames unless told otherwise, with or without a window.
      {{"--screenshot", "a.png"}, false, 60, 720, 1280, false, "a.png"},
      {{"--headless", "--screenshot", "b.png", "--frames", "3"},
       true,
       3,
       720,
       1280,
       false,
       "b.png"},
      {{"--screenshot", "c.png", "--screen", "360x640"}, false, 60, 360, 640, true, "c.png"},
  };
  for (const Accepted& c : cases) {
    std::string error;
    auto options = ParseOptions(c.args, error);
    // A fatal assertion, because the checks below dereference the optional; a refused row ends the
    // test here and prints the parser's reason.
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->headless, c.headless);
    EXPECT_EQ(options->frames, c.frames);
    EXPECT_EQ(options->screenWidth, c.width);
    EXPECT_EQ(options->screenHeight, c.height);
    EXPECT_EQ(options->screenGiven, c.screenGiven);
    EXPECT_EQ(options->screenshot, c.screenshot);
  }
}

TEST(DesktopOptions, AutoplayTakesItsGamesAndAnySeed) {
  struct Case {
    std::vector<std::string> args;
    bool autoplay;
    int games;
    // Optional so that no seed differs from seed 0. The largest row, 18446744073709551615, is the
    // top of the unsigned 64-bit range and must arrive unrounded.
    std::optional<std::uint64_t> seed;
  };
  const Case cases[] = {
      {{}, false, 1, std::nullopt},
      {{"--headless", "--autoplay"}, true, 1, std::nullopt},
      {{"--headless", "--autoplay", "--games", "20", "--seed", "1"}, true, 20, 1},
      {{"--seed", "0"}, false, 1, 0},  // a seeded run by hand
      {{"--autoplay", "--seed", "18446744073709551615", "--games", "2"},
       true,
       2,
       18446744073709551615ull},
  };
  for (const Case& c : cases) {
    std::string error;
    auto options = ParseOptions(c.args, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->autoplay, c.autoplay);
    EXPECT_EQ(options->games, c.games);
    EXPECT_EQ(options->seed, c.seed);
  }
}

TEST(DesktopOptions, TheHostIsTheDesktopUnlessJavaIsAskedFor) {
  struct Case {
    std::vector<std::string> args;
    HostKind host;
  };
  const Case cases[] = {
      {{}, HostKind::kDesktop},
      {{"--host", "desktop"}, HostKind::kDesktop},
      {{"--host", "java"}, HostKind::kJava},
      {{"--headless", "--autoplay", "--host", "java", "--games", "2"}, HostKind::kJava},
      {{"--host", "java", "--host", "desktop"}, HostKind::kDesktop},  // the last one counts
  };
  for (const Case& c : cases) {
    std::string error;
    auto options = ParseOptions(c.args, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->host, c.host);
  }
}

TEST(DesktopOptions, HelpAndAWindowResize) {
  std::string error;
  auto help = ParseOptions({"--help"}, error);
  ASSERT_TRUE(help.has_value()) << error;
  EXPECT_TRUE(help->help);
  // --resize-at takes two values, the frame and then the size, so 30 and 1280x720 are both
  // consumed before --frames is read.
  auto resize = ParseOptions({"--resize-at", "30", "1280x720", "--frames", "90"}, error);
  ASSERT_TRUE(resize.has_value()) << error;
  EXPECT_EQ(resize->resizeAt, 30);
  EXPECT_EQ(resize->resizeWidth, 1280);
  EXPECT_EQ(resize->resizeHeight, 720);
  // The usage names every option the parser takes.
  for (const char* option : {"--headless", "--frames", "--screen", "--screenshot", "--autoplay",
                             "--games", "--seed", "--host", "--resize-at", "--help"}) {
    EXPECT_NE(std::string(Usage()).find(option), std::string::npos) << option;
  }
}

// Help or version replaces the whole result: the screenshot and autoplay given earlier are back at
// their defaults. Parsing also ends there, as the unknown --bogus after -h does not turn the row
// into a refusal.
TEST(DesktopOptions, HelpAndVersionAreTheWholeRunWhateverCameBefore) {
  const struct {
    std::vector<std::string> args;
    bool help;
  } cases[] = {
      {{"--help"}, true},
      {{"--screenshot", "a.png", "-h", "--bogus"}, true},
      {{"--autoplay", "--version"}, false},
  };
  for (const auto& c : cases) {
    std::string error;
    auto options = ParseOptions(c.args, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->help, c.help);
    EXPECT_EQ(options->version, !c.help);
    EXPECT_TRUE(options->screenshot.empty());
    EXPECT_FALSE(options->autoplay);
  }
}

// Several rows sit just past a limit: 8193 is one over the widest accepted screen, and
// 18446744073709551616 is one over the largest seed. Others are well formed but clash, such as
// --games without --autoplay, or --resize-at with --headless.
TEST(DesktopOptions, RefusesBadInputWithAReason) {
  const std::vector<std::string> cases[] = {
      {"--frames"},
      {"--frames", "ten"},
      {"--frames", "-3"},
      {"--frames", "12x"},
      {"--screen", "720"},
      {"--screen", "0x100"},
      {"--screen", "axb"},
      {"--screen", "8193x100"},
      {"--screen", "100x20000"},
      {"--screen", "99999999999x1"},
      {"--screen"},
      {"--loud"},
      {"--screenshot"},
      {"--screenshot", ""},
      {"--screenshot", "a.png", "--frames", "0"},
      {"--autoplay", "--games", "0"},
      {"--autoplay", "--games"},
      {"--games", "3"},
      {"--seed", "-1"},
      {"--seed", "1e3"},
      {"--seed", "18446744073709551616"},
      {"--seed"},
      {"--host"},
      {"--host", "android"},
      {"--host", "Java"},
      {"--resize-at", "0", "100x100"},
      {"--resize-at", "5"},
      {"--resize-at", "5", "wide"},
      {"--headless", "--resize-at", "5", "100x100"},
  };
  for (const auto& args : cases) {
    std::string error;
    // Every row needs at least one argument, since front() labels a failure.
    EXPECT_FALSE(ParseOptions(args, error).has_value()) << args.front();
    EXPECT_FALSE(error.empty());
  }
}

// A replay rejects --record, --autoplay, --seed and --screen, yet still accepts --frames,
// --headless and --screenshot.
TEST(DesktopOptions, RecordAndReplayTakeAFileAndReplayTakesNothingItsFileDecides) {
  struct Case {
    std::vector<std::string> args;
    bool accepted;
    std::string record;
    std::string replay;
  };
  const Case cases[] = {
      {{"--record", "a.rep"}, true, "a.rep", ""},
      {{"--headless", "--autoplay", "--seed", "2", "--record", "b.rep"}, true, "b.rep", ""},
      {{"--replay", "c.rep"}, true, "", "c.rep"},
      {{"--headless", "--replay", "c.rep", "--frames", "30"}, true, "", "c.rep"},
      {{"--replay", "c.rep", "--screenshot", "s.png"}, true, "", "c.rep"},
      {{"--record"}, false, "", ""},
      {{"--replay", ""}, false, "", ""},
      {{"--replay", "c.rep", "--record", "d.rep"}, false, "", ""},
      {{"--replay", "c.rep", "--autoplay"}, false, "", ""},
      {{"--replay", "c.rep", "--seed", "4"}, false, "", ""},
      {{"--replay", "c.rep", "--screen", "100x200"}, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::string error;
    auto options = ParseOptions(c.args, error);
    ASSERT_EQ(options.has_value(), c.accepted) << error;
    // An expected refusal has no options to read, so the row ends once its reason is checked.
    if (!options) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(options->record, c.record);
    EXPECT_EQ(options->replay, c.replay);
  }
}

}  // namespace
}  // namespace dribo::desktop
