// The score count-up of a label: what it shows on the way and at the end, on real time, a second
// count over a running one, negative numbers and a label that goes away mid-count.
#include "ui/extend_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/tween/tween_library.h"
#include "engine/ui/graphic.h"
#include "ui/engine_fixture.h"

namespace dribo {
namespace {

using testing::EngineFixture;
using testing::kFrameSeconds;

// Counts a number up or down on one label and judges the text seen after each engine frame. The
// fixture supplies a label that reads "old", a text no count could produce. A test starts a count
// with PlayAnimScore, TextsOver steps the engine and records the texts, and ExpectCount checks the
// record for form, range and direction. The count must be started before the frames are stepped,
// since its text changes only as frames run.
class PlayAnimScoreTest : public EngineFixture {
 protected:
  PlayAnimScoreTest() {
    label = MakeNode("lblScore")->AddComponent<engine::Text>();
    label->SetText("old");
  }

  /// Steps frames for `seconds` of real time and returns the text after each one.
  std::vector<std::string> TextsOver(float seconds) {
    std::vector<std::string> texts;
    // Adding 0.5 before the cast rounds to the nearest frame. A quotient that float division
    // leaves at 41.9999 would otherwise be cut to 41 and lose a frame.
    const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine.Frame(kFrameSeconds);
      texts.push_back(label->GetText());
    }
    return texts;
  }

  /// Every text is a plain decimal integer in [low, high], never "-0", and none moves backwards.
  static void ExpectCount(const std::vector<std::string>& texts, int low, int high, bool up) {
    // Starts from the bound the count sets out from, so the direction check on the first text
    // demands no more than its range check.
    int previous = up ? low : high;
    for (const std::string& text : texts) {
      ASSERT_NE(text, "-0");
      size_t used = 0;
      // std::stoi stops at the first character that is not a digit and reports how many it read:
      // "12.5" gives 12 with used at 2 against a size of 4. Text without a number, such as "old",
      // makes it throw, which also fails the test.
      const int value = std::stoi(text, &used);
      ASSERT_EQ(used, text.size()) << text;
      // Printing the value again catches what std::stoi accepts silently: "007" reads as 7 and
      // prints as "7".
      ASSERT_EQ(std::to_string(value), text) << "no leading zeros or plus sign";
      EXPECT_GE(value, low) << text;
      EXPECT_LE(value, high) << text;
      if (up) {
        EXPECT_GE(value, previous) << text;
      } else {
        EXPECT_LE(value, previous) << text;
      }
      previous = value;
    }
  }

  // Owned by its node, so it dangles once a test destroys that node.
  engine::Text* label = nullptr;
};

TEST_F(PlayAnimScoreTest, KeepsItsTextUntilTheFirstUpdateThenCountsToLast) {
  ExtendUI::PlayAnimScore(*label, 0, 37, 0.5f);
  EXPECT_EQ(label->GetText(), "old");
  // Runs 0.2 s past the end of the count, so the last text is the settled one.
  const std::vector<std::string> texts = TextsOver(0.7f);
  ExpectCount(texts, 0, 37, true);
  EXPECT_EQ(texts.back(), "37");
  EXPECT_EQ(engine.Get<engine::TweenLibrary>().ActiveCount(), 0);
}

struct ClockCase {
  const char* name;
  float timeScale;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the struct's bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class PlayAnimScoreClockTest : public PlayAnimScoreTest,
                               public ::testing::WithParamInterface<ClockCase> {};

TEST_P(PlayAnimScoreClockTest, CountsOnRealTimeWhateverTheTimeScale) {
  engine.GetTime().SetTimeScale(GetParam().timeScale);
  ExtendUI::PlayAnimScore(*label, 0, 37, 0.5f);
  const std::vector<std::string> early = TextsOver(0.3f);
  EXPECT_NE(early.back(), "old");
  // At scale 4, 0.3 s of real time is 1.2 s of game time, so a count on game time would already
  // show 37 here. At scale 0 such a count would fail the final check instead.
  EXPECT_NE(early.back(), "37") << "not done after 0.3 s of real time";
  TextsOver(0.3f);
  EXPECT_EQ(label->GetText(), "37");
}

INSTANTIATE_TEST_SUITE_P(Scales, PlayAnimScoreClockTest,
                         ::testing::Values(ClockCase{"Frozen", 0.0f}, ClockCase{"Normal", 1.0f},
                                           ClockCase{"Fast", 4.0f}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) {
                           return info.param.name;
                         });

TEST_F(PlayAnimScoreTest, SecondCountFinishesTheFirstAndStartsFromItsOwnStart) {
  ExtendUI::PlayAnimScore(*label, 0, 37, 0.5f);
  TextsOver(0.2f);
  ASSERT_NE(label->GetText(), "37");

  ExtendUI::PlayAnimScore(*label, 100, 200, 0.5f);
  // No frame has run since the second call, so the jump to 37 happens inside PlayAnimScore itself.
  EXPECT_EQ(label->GetText(), "37") << "the first count jumps to its end";
  const std::vector<std::string> texts = TextsOver(0.7f);
  // The lower bound of 100 also proves that the first count writes nothing more, since its values
  // end at 37.
  ExpectCount(texts, 100, 200, true);
  EXPECT_EQ(texts.back(), "200");
}

struct FloorCase {
  const char* name;
  int start;
  int last;
  float duration;
  const char* firstText;  // after the first frame
};

void PrintTo(const FloorCase& c, std::ostream* os) {
  *os << c.name;
}

class PlayAnimScoreFloorTest : public PlayAnimScoreTest,
                               public ::testing::WithParamInterface<FloorCase> {};

TEST_P(PlayAnimScoreFloorTest, ShowsTheFloorOfEveryValue) {
  const FloorCase& c = GetParam();
  ExtendUI::PlayAnimScore(*label, c.start, c.last, c.duration);
  const std::vector<std::string> texts = TextsOver(c.duration + 0.2f);
  // One frame into a 5 s count the value has barely moved, which separates floor from truncation.
  // Just below 0 the floor is -1 where truncation gives 0; just above -3 the floor is -3 where
  // truncation gives -2.
  EXPECT_EQ(texts.front(), c.firstText);
  ExpectCount(texts, std::min(c.start, c.last), std::max(c.start, c.last), c.last >= c.start);
  EXPECT_EQ(texts.back(), std::to_string(c.last));
}

INSTANTIATE_TEST_SUITE_P(Values, PlayAnimScoreFloorTest,
                         ::testing::Values(FloorCase{"ZeroDownToMinusOne", 0, -1, 5.0f, "-1"},
                                           FloorCase{"MinusThreeUpToZero", -3, 0, 5.0f, "-3"},
                                           FloorCase{"ZeroDownToMinusThree", 0, -3, 0.5f, "-1"},
                                           FloorCase{"ThroughZero", -2, 2, 5.0f, "-2"}),
                         [](const ::testing::TestParamInfo<FloorCase>& info) {
                           return info.param.name;
                         });

TEST_F(PlayAnimScoreTest, LabelDestroyedMidCountEndsTheCountQuietly) {
  ExtendUI::PlayAnimScore(*label, 0, 37, 0.5f);
  TextsOver(0.1f);
  engine.GetScene().Destroy(label->GetNode());
  for (int i = 0; i < 60; ++i) engine.Frame(kFrameSeconds);
  // The count must leave the library as well as stay silent, hence a separate check from the error
  // log.
  EXPECT_EQ(engine.Get<engine::TweenLibrary>().ActiveCount(), 0);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo
