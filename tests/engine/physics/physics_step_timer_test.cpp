// Box2D's step timers as the build provides them: over Box2D built from source the game's timer
// unit stands in for the library's, reads no clock while switched off (a world's profile stays
// zero) and reads the wall clock while on; over the system's libbox2d switching off is refused,
// and in WebAssembly (whose b2Timer keeps no start time) switching on.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/physics/box2d/step_timer.h"

namespace {

/// Switches the timers for one test and back off after it.
class Box2DStepTimers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::SetBox2DStepTimers(false)) {
      EXPECT_TRUE(engine::Box2DStepTimersOn());
      GTEST_SKIP() << "built over the system's Box2D: its timers cannot be switched";
    }
  }
  void TearDown() override { engine::SetBox2DStepTimers(false); }
};

/// A world of balls dropped on a floor, a second into the fall; its step profile.
b2Profile StepABusyWorld() {
  b2World world({0.0f, -9.81f});
  b2BodyDef floorDef;
  b2Body* floor = world.CreateBody(&floorDef);
  b2PolygonShape ground;
  ground.SetAsBox(20.0f, 0.5f);
  floor->CreateFixture(&ground, 0.0f);
  b2CircleShape circle;
  circle.m_radius = 0.2f;
  for (int i = 0; i < 200; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(-10.0f + 0.1f * static_cast<float>(i),
                     0.8f + 0.05f * static_cast<float>(i % 7));
    def.bullet = i % 2 == 0;  // continuous collision runs too
    world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
  }
  for (int i = 0; i < 51; ++i) world.Step(0.02f, 8, 3);
  return world.GetProfile();
}

TEST_F(Box2DStepTimers, SwitchedOffTheyReadNoClockAndTheProfileStaysZero) {
  EXPECT_FALSE(engine::Box2DStepTimersOn());
  b2Timer timer;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
  const b2Profile profile = StepABusyWorld();
  EXPECT_EQ(profile.step, 0.0f);
  EXPECT_EQ(profile.collide, 0.0f);
  EXPECT_EQ(profile.solve, 0.0f);
  EXPECT_EQ(profile.solveTOI, 0.0f);
  EXPECT_EQ(profile.broadphase, 0.0f);
}

TEST_F(Box2DStepTimers, SwitchedOnTheyReadTheWallClock) {
  if (!engine::SetBox2DStepTimers(true)) {
    EXPECT_FALSE(engine::Box2DStepTimersOn());
    GTEST_SKIP() << "this platform's b2Timer keeps no start time: its timers never read a clock";
  }
  EXPECT_TRUE(engine::Box2DStepTimersOn());
  b2Timer timer;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const float afterSleep = timer.GetMilliseconds();
  EXPECT_GE(afterSleep, 4.0f);      // slept at least 5 ms of wall time
  EXPECT_LT(afterSleep, 60000.0f);  // and not counted from some other start
  timer.Reset();
  EXPECT_LT(timer.GetMilliseconds(), afterSleep);
  EXPECT_GT(StepABusyWorld().step, 0.0f);
}

}  // namespace
