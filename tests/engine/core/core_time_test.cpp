// Time: the cap on a frame's real length, fixed physics steps of game time, and the time scale.
#include <cmath>
#include <limits>
#include <memory>

#include "core_support.h"

namespace core_test {
namespace {

using engine::LogLevel;
using engine::Time;

// Drives real frames through the engine with a recording physics object in place, so one Frame
// call shows both the clock values and how many fixed steps it ran. The frame length goes through
// Time, which turns it into real and game time, and the physics object records each step.
// StepCount reads that record, while components hooked into a frame can look at the clock from
// inside it.
class CoreTime : public EngineTest {
 protected:
  void SetUp() override {
    auto physics = std::make_unique<TracePhysics>(trace);
    // The raw pointer has to be taken before the move, because the engine owns the object
    // afterwards.
    steps = physics.get();
    eng.SetPhysics(std::move(physics));
  }

  int StepCount() const { return static_cast<int>(steps->steps.size()); }

  Time& time = eng.GetTime();
  TracePhysics* steps = nullptr;
};

TEST_F(CoreTime, LongFrameCountsAsTheLongestAcceptedFrame) {
  eng.Frame(5.0f);

  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), Time::kMaximumDeltaTime);
  EXPECT_FLOAT_EQ(time.DeltaTime(), Time::kMaximumDeltaTime);
  EXPECT_DOUBLE_EQ(time.RealTime(), Time::kMaximumDeltaTime);
  EXPECT_EQ(StepCount(), static_cast<int>(Time::kMaximumDeltaTime / Time::kFixedDeltaTime));
}

// An infinite length counts as zero too, not as the longest accepted frame as 5 s does. The frames
// themselves are still counted.
TEST_F(CoreTime, BadFrameLengthsCountAsZero) {
  for (float seconds :
       {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    eng.Frame(seconds);
  }
  EXPECT_EQ(time.FrameCount(), 3);
  EXPECT_DOUBLE_EQ(time.RealTime(), 0.0);
  EXPECT_EQ(StepCount(), 0);
}

// A frame of 16.7 ms is shorter than a step, so no frame may run two. Over 600 frames that is 500
// steps, which leaves about 100 frames, one in six, without a step.
TEST_F(CoreTime, SixtyHertzFramesGivePhysicsStepsOfTwentyMillisecondsOnAverage) {
  Probe* fixed = scene.CreateNode("fixed")->AddComponent<Probe>(trace, "F");
  bool fixedSawStepLength = true;
  fixed->onFixedUpdate = [&](Probe&) {
    // Once false, the flag stays false, so one bad step among hundreds is enough to fail the test.
    fixedSawStepLength =
        fixedSawStepLength && time.InFixedStep() && time.DeltaTime() == Time::kFixedDeltaTime;
  };
  int framesWithoutStep = 0;
  for (int i = 0; i < 600; ++i) {
    const int before = StepCount();
    eng.Frame(1.0f / 60.0f);
    const int made = StepCount() - before;
    if (made == 0) ++framesWithoutStep;
    ASSERT_LE(made, 1) << "frame " << i;
  }

  // 10 s of game time: 500 steps, and the steps cover the game time to within one step.
  EXPECT_NEAR(StepCount(), 500, 1);
  EXPECT_NEAR(StepCount() * Time::kFixedDeltaTime, time.GameTime(), Time::kFixedDeltaTime);
  EXPECT_NEAR(framesWithoutStep, 100, 1);
  for (float s : steps->steps) ASSERT_EQ(s, Time::kFixedDeltaTime);
  // This also keeps the flag below from passing merely because the callback never ran.
  EXPECT_EQ(CountOf(trace, "F.FixedUpdate"), StepCount());
  EXPECT_TRUE(fixedSawStepLength);
  EXPECT_FALSE(time.InFixedStep());
}

// Time carried from frame to frame must not round to just under a step, or some frame here would
// run none and a later one two.
TEST_F(CoreTime, ExactStepFrameRunsOneStepEveryFrame) {
  for (int i = 0; i < 100; ++i) {
    eng.Frame(Time::kFixedDeltaTime);
    ASSERT_EQ(StepCount(), i + 1);
  }
}

TEST_F(CoreTime, TimeScaleZeroFreezesGameTimeAndPhysics) {
  eng.Frame(1.0f / 60.0f);
  const double gameTime = time.GameTime();
  const int stepsBefore = StepCount();
  time.SetTimeScale(0.0f);

  for (int i = 0; i < 100; ++i) eng.Frame(1.0f / 60.0f);

  EXPECT_EQ(StepCount(), stepsBefore);
  EXPECT_EQ(time.DeltaTime(), 0.0f);
  EXPECT_DOUBLE_EQ(time.GameTime(), gameTime);
  // One frame before the freeze and 100 during it: real time keeps running at scale zero.
  EXPECT_NEAR(time.RealTime(), 101.0 / 60.0, 1e-4);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 1.0f / 60.0f);
  // Zero is a valid scale, so it must not warn as the bad ones do.
  EXPECT_TRUE(LogTexts(LogLevel::kWarning).empty());
}

TEST_F(CoreTime, TimeScaleMultipliesGameTime) {
  time.SetTimeScale(2.0f);
  for (int i = 0; i < 60; ++i) eng.Frame(1.0f / 60.0f);

  EXPECT_NEAR(time.GameTime(), 2.0, 1e-4);
  EXPECT_NEAR(time.RealTime(), 1.0, 1e-4);
  EXPECT_NEAR(StepCount(), 100, 1);
  // At double speed a step of 0.02 s of game time passes in 0.01 s of real time.
  EXPECT_FLOAT_EQ(time.FixedUnscaledDeltaTime(), 0.01f);
}

TEST_F(CoreTime, TimeScaleSetWhileTheStartSceneAwakesAppliesToTheFirstFrame) {
  Probe* pauser = scene.CreateNode("pauser")->AddComponent<Probe>(trace, "P");
  // The handler is set after AddComponent, so Awake has to wait for the Frame call below for the
  // pause to happen at all.
  pauser->onAwake = [](Probe& p) { p.GetEngine().GetTime().SetTimeScale(0.0f); };
  // Starts at a value no frame gives, so an update that never ran is not mistaken for a delta of
  // zero.
  float firstUpdateDelta = -1.0f;
  pauser->onUpdate = [&](Probe&) { firstUpdateDelta = time.DeltaTime(); };

  eng.Frame(0.1f);

  EXPECT_EQ(firstUpdateDelta, 0.0f);
  EXPECT_EQ(StepCount(), 0);
  EXPECT_DOUBLE_EQ(time.GameTime(), 0.0);
}

TEST_F(CoreTime, BadTimeScaleIsRefusedWithAWarning) {
  for (float scale : {-1.0f, -0.0001f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(scale);
    eng.GetLog().ClearEntries();
    // Back to one in each round, so the zero expected below comes from this round's bad value and
    // not from the round before.
    time.SetTimeScale(1.0f);

    time.SetTimeScale(scale);

    EXPECT_EQ(LogTexts(LogLevel::kWarning).size(), 1u);
    EXPECT_EQ(time.TimeScale(), 0.0f);
    eng.Frame(1.0f / 60.0f);
    EXPECT_EQ(time.DeltaTime(), 0.0f);
  }
}

}  // namespace
}  // namespace core_test
