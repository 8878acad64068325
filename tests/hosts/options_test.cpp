/*
 * Checks ParseOptions from both sides: argument lists it must turn into exact settings, and lists
 * it must refuse with a non-empty error. Both tests walk a table, so a new case is one more row.
 */
#include "hosts/desktop/options.h"

#include <gtest/gtest.h>

namespace dribo::desktop {
namespace {

struct Accepted {
  // The arguments come first, then the settings expected from them; a row without --frames expects
  // -1, and one without --screen expects 720 x 1280.
  std::vector<std::string> args;
  bool headless;
  int frames;
  int width;
  int height;
};

TEST(DesktopOptions, ParsesWhatItAccepts) {
  const Accepted cases[] = {
      {{}, false, -1, 720, 1280},
      {{"--headless"}, true, -1, 720, 1280},
      {{"--headless", "--frames", "600"}, true, 600, 720, 1280},
      {{"--frames", "0", "--headless"}, true, 0, 720, 1280},
      {{"--headless", "--screen", "1x1"}, true, -1, 1, 1},
      {{"--screen", "1080x1920", "--headless"}, true, -1, 1080, 1920},
  };
  for (const Accepted& c : cases) {
    std::string error;
    auto options = ParseOptions(c.args, error);
    // Stops the test here, since the lines below dereference the optional.
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->headless, c.headless);
    EXPECT_EQ(options->frames, c.frames);
    EXPECT_EQ(options->screenWidth, c.width);
    EXPECT_EQ(options->screenHeight, c.height);
  }
}

TEST(DesktopOptions, RefusesBadInputWithAReason) {
  // Missing values, text that is not a number, trailing characters, a negative count, a zero width
  // and an unknown option.
  const std::vector<std::string> cases[] = {
      {"--frames"},          {"--frames", "ten"},   {"--frames", "-3"},
      {"--frames", "12x"},   {"--screen", "720"},   {"--screen", "0x100"},
      {"--screen", "axb"},   {"--screen"},          {"--loud"},
  };
  for (const auto& args : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(args, error).has_value()) << args.front();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace dribo::desktop
