// The screen-size watch of the application object's base: which size changes start the
// orientation routine, and what GetResolution reports.
#include "app/game_app_base.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace dribo {
namespace {

// Puts a counting component on a bare engine, changes the screen size between frames and compares
// the number of routine starts with the number of real changes. Time moves only when a test calls
// Frames, so each test decides how many frames the watch gets to notice a size.
constexpr float kFrameSeconds = 1.0f / 60.0f;

/// Counts how often its orientation routine is started and how often it finishes.
class WatchingApp final : public GameAppBase {
 public:
  int started = 0;
  int finished = 0;

  // The wait splits the two counts: a routine that starts but is never resumed raises started and
  // leaves finished behind.
  engine::Routine OnOrientationChange() override {
    ++started;
    co_await engine::WaitFrame{};
    ++finished;
  }
};

class ScreenWatchTest : public ::testing::Test {
 protected:
  ScreenWatchTest() {
    engine.GetLog().SetCapture(true);
    engine.GetLog().SetEcho(false);
    app = engine.GetScene().CreateNode("App")->AddComponent<WatchingApp>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrameSeconds);
  }
  std::pair<std::int32_t, std::int32_t> ScreenSize() {
    return {engine.GetScreen().Width(), engine.GetScreen().Height()};
  }

  engine::Engine engine;
  WatchingApp* app = nullptr;
};

TEST_F(ScreenWatchTest, StartStoresTheSizeSoNoRoutineStartsUnprompted) {
  engine.GetScreen().SetSize(1080, 1920);  // changed before the first frame
  Frames(1);
  EXPECT_EQ(app->GetResolution(), (std::pair<std::int32_t, std::int32_t>{1080, 1920}));
  // Had the default size been stored at the start, these frames would take 1080 by 1920 for a
  // change.
  Frames(30);
  EXPECT_EQ(app->started, 0);
}

struct SizeCase {
  const char* name;
  std::vector<std::pair<int, int>> sizes;  // applied one after another, a few frames apart
  int expectedStarts;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

class ScreenWatchChangeTest : public ScreenWatchTest,
                              public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ScreenWatchChangeTest, EachRealChangeStartsTheRoutineOnce) {
  const SizeCase& c = GetParam();
  Frames(3);
  ASSERT_EQ(app->GetResolution(), ScreenSize());
  for (const auto& [width, height] : c.sizes) {
    ASSERT_TRUE(engine.GetScreen().SetSize(width, height));
    // Enough frames to notice the change and to let the routine pass its one-frame wait before the
    // next size is set.
    Frames(5);
    EXPECT_EQ(app->GetResolution(), ScreenSize());
  }
  EXPECT_EQ(app->started, c.expectedStarts);
  EXPECT_EQ(app->finished, c.expectedStarts) << "the started routine is resumed, not only made";
}

// The cases rely on a start-up size of 720 by 1280, so setting that again expects no start.
// ChangeAndBack returns to it and expects two, so a size is compared with the last one seen, not
// the first.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ScreenWatchChangeTest,
    ::testing::Values(SizeCase{"WidthOnly", {{800, 1280}}, 1},
                      SizeCase{"HeightOnly", {{720, 1000}}, 1},
                      SizeCase{"BothTurned", {{1280, 720}}, 1},
                      SizeCase{"SameSizeAgain", {{720, 1280}}, 0},
                      SizeCase{"ChangeAndBack", {{720, 1500}, {720, 1280}}, 2}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dribo
