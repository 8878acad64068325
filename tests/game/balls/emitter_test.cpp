// The launcher: the firing chain and its timing on game time, aiming from the pointer through the
// drag area, the release log line and the ball-ball switch, the end of a round in its fixed order,
// and the speed-up steps. Pointer input goes through the real event system.
#include <algorithm>
#include <cmath>
#include <map>

#include "audio/storage_dribo.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "game/field/field_fixture.h"

namespace dribo::testing {
namespace {

class Launcher : public FieldFixture {
 protected:
  /// The launcher wired by hand, the home screen away, one ball at the launch point.
  void Ready() {
    Wire();
    home->GetNode().SetActive(false);
    PlayData::Instance().OnPlayStart();
    emitter->OnPlayStart();
  }

  /// Adds `count` balls resting in the cage, above the mount point, to the list to fire.
  void CageBalls(int count) {
    for (int i = 0; i < count; ++i) {
      engine::Node* copy =
          engine.GetScene().Instantiate(FirstBall().GetNode(), emitter->balls.Get());
      copy->SetPosition({-0.9f + 0.3f * static_cast<float>(i), 6.0f, 0.0f});
      auto* dot = copy->GetComponent<DriboDot>();
      dot->Restart();
      emitter->prepareList.emplace_back(dot);
    }
  }

  std::vector<DriboDot*> AllBalls() const {
    std::vector<DriboDot*> out;
    for (int i = 0; i < emitter->balls->ChildCount(); ++i) {
      out.push_back(emitter->balls->Child(i)->GetComponent<DriboDot>());
    }
    return out;
  }

  /// Releases at world `at` and returns, per ball, the game seconds after the release frame
  /// began at which it was fired; `firedAlong` gets the velocity each had then.
  std::map<DriboDot*, double> FireTimes(engine::Vec2 at, int frames = 100) {
    Press(at);
    const double start = engine.GetTime().GameTime();
    Release(at);
    std::map<DriboDot*, double> fired;
    firedAlong.clear();
    for (int i = 0; i < frames; ++i) {
      for (DriboDot* dot : AllBalls()) {
        if (dot->status == DotStatus::FREE && !fired.contains(dot)) {
          fired[dot] = engine.GetTime().GameTime() - start;
          firedAlong[dot] = Body(*dot).Velocity();
        }
      }
      Frames(1);
    }
    return fired;
  }

  std::map<DriboDot*, engine::Vec2> firedAlong;
};

TEST_F(Launcher, OneWaitingBallFiresATenthOfASecondAfterTheReleaseAlongTheAim) {
  Ready();
  const auto fired = FireTimes({0.0f, -2.0f});
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired.begin()->second, 0.1, 0.021);
  EXPECT_GE(fired.begin()->second, 0.1 - 1e-4);
  EXPECT_NEAR(emitter->emitPower.x, 0.0f, 1e-6f);
  EXPECT_NEAR(emitter->emitPower.y, -1.0f, 1e-6f);
}

TEST_F(Launcher, TheLastOfNBallsLeavesATenthPlusTwoTenthsPerBallAfterTheRelease) {
  for (int n : {2, 3, 5}) {
    SCOPED_TRACE(n);
    Ready();
    CageBalls(n - 1);
    DriboDot* waiting = &FirstBall();
    const auto fired = FireTimes({1.0f, -3.0f}, 40 + 10 * n);
    ASSERT_EQ(fired.size(), static_cast<size_t>(n));
    std::vector<double> times;
    for (const auto& [dot, t] : fired) times.push_back(t);
    std::sort(times.begin(), times.end());
    EXPECT_NEAR(fired.at(waiting), 0.1, 0.021);  // the one at the launch point goes first
    for (size_t i = 0; i < times.size(); ++i) {
      EXPECT_NEAR(times[i], 0.1 + 0.2 * static_cast<double>(i), 0.021) << i;
    }
    EXPECT_NEAR(times.back(), 0.1 + 0.2 * (n - 1), 0.021);
    // All along the one direction fixed at the release.
    for (DriboDot* dot : AllBalls()) {
      const engine::Vec2 v = firedAlong.at(dot);
      EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(emitter->emitPower.y, emitter->emitPower.x),
                  0.2f);
      dot->Restart();
    }
    // Back to one ball for the next case.
    for (int i = emitter->balls->ChildCount() - 1; i >= 1; --i) {
      engine.GetScene().Destroy(*emitter->balls->Child(i));
    }
    Frames(1);
  }
}

TEST_F(Launcher, AReleaseBeforeAnyBallTouchedTheCentrePieceBringsTheBallDownFromTheCage) {
  Ready();
  FirstBall().GetNode().SetPosition({0.8f, 6.0f, 0.0f});
  const auto fired = FireTimes({0.0f, -2.0f});
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired.begin()->second, 0.2, 0.021);
}

TEST_F(Launcher, TheReleaseLogsThePointerAndLetsBallsPassThroughEachOther) {
  Ready();
  engine::PhysicsWorld& world = engine.Get<engine::PhysicsWorld>();
  EXPECT_FALSE(world.GetIgnoreLayerCollision(DriboLayer::Ball(), DriboLayer::Ball()));
  Press({2.0f, -1.0f});
  Release({2.0f, -1.0f});
  EXPECT_TRUE(world.GetIgnoreLayerCollision(DriboLayer::Ball(), DriboLayer::Ball()));
  int lines = 0;
  for (const engine::LogEntry& entry : engine.GetLog().Entries()) {
    if (entry.level == engine::LogLevel::kInfo && entry.text.rfind("Shoot Position ", 0) == 0) {
      ++lines;
      EXPECT_EQ(entry.text, "Shoot Position (2.00, -1.00, 0.00)");
    }
  }
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(aim->GetNode().ActiveSelf());
  EXPECT_FALSE(emitter->isAllBallInCage);
  EXPECT_TRUE(emitter->isShootOperate);
}

TEST_F(Launcher, TouchesWhileBallsAreInPlayAndReleasesWithoutAnAimDoNothing) {
  Ready();
  emitter->OnTouchEnd({});  // no aim showing
  Frames(20);
  EXPECT_EQ(FirstBall().status, DotStatus::CAGE);
  EXPECT_TRUE(emitter->isAllBallInCage);

  Press({0.0f, -2.0f});
  Release({0.0f, -2.0f});
  Frames(10);
  ASSERT_EQ(FirstBall().status, DotStatus::FREE);
  Press({3.0f, -2.0f});
  DragTo({-3.0f, -2.0f});
  EXPECT_FALSE(aim->GetNode().ActiveSelf());
  Release({-3.0f, -2.0f});
  int lines = 0;
  for (const engine::LogEntry& entry : engine.GetLog().Entries()) {
    lines += entry.text.rfind("Shoot Position ", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(lines, 1);
}

TEST_F(Launcher, ARoundEndsWhenTheLastBallIsBackInItsFixedOrder) {
  Ready();
  CageBalls(1);
  PlayData::Instance().score = 42;
  const int round = PlayData::Instance().round;
  Press({0.5f, -2.0f});
  Release({0.5f, -2.0f});
  // Both balls fly down, reach the bottom trigger and come back up the side.
  int balls = 0;
  ASSERT_TRUE(FramesUntil(
      [&] {
        balls = 0;
        for (DriboDot* dot : AllBalls()) balls += dot->status == DotStatus::CAGE ? 1 : 0;
        return balls == 1;
      },
      400));
  EXPECT_FALSE(emitter->isAllBallInCage);  // one is still out: no round end yet
  EXPECT_EQ(PlayData::Instance().round, round);
  ASSERT_TRUE(FramesUntil([&] { return emitter->isAllBallInCage; }, 400));
  EXPECT_FALSE(emitter->isShootOperate);
  EXPECT_EQ(StorageDribo::GetScoreBest(), 42);
  EXPECT_EQ(PlayData::Instance().round, round + 1);  // the next row
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
  EXPECT_EQ(PlayData::Instance().fast, 1.0f);
  EXPECT_FALSE(emitter->flash->ActiveSelf());
  EXPECT_EQ(emitter->prepareList.size(), 2u);
  // A later return announces nothing new: the round does not end twice.
  EventMgr::BroadDotReset();
  EXPECT_EQ(PlayData::Instance().round, round + 1);
}

TEST_F(Launcher, ABallLandingOnTheCentrePieceAfterTheRoundWaitsAtTheLaunchPoint) {
  Ready();
  FirstBall().Shoot({1.0f, -4.0f, 0.0f}, {0.0f, -1.0f});
  emitter->isAllBallInCage = false;
  emitter->isShootOperate = true;
  emitter->prepareList.clear();
  emitter->firstDot = nullptr;
  // Down, up the right lane, released towards the centre over the top wall onto the centre piece.
  ASSERT_TRUE(FramesUntil([&] { return emitter->isAllBallInCage; }, 200));
  ASSERT_TRUE(FramesUntil([&] { return emitter->canMount; }, 200));
  ASSERT_TRUE(emitter->firstDot);
  Frames(12);
  EXPECT_EQ(FirstBall().GetNode().Position().XY(), emitter->posEmit.XY());
  EXPECT_EQ(FirstBall().status, DotStatus::CAGE);
}

TEST_F(Launcher, SpeedUpStepsComeAtThreeFiveAndAHalfSixPointEightAndEightPointOneSeconds) {
  StartController();
  game->HomeHide();
  ASSERT_EQ(engine.GetTime().TimeScale(), 1.0f);
  std::vector<std::pair<float, float>> changes;  // real seconds, new scale
  float last = 1.0f;
  for (int frame = 1; frame <= 600; ++frame) {
    Frames(1);
    const float scale = engine.GetTime().TimeScale();
    if (scale != last) changes.emplace_back(static_cast<float>(frame) * kFieldFrame, scale);
    last = scale;
    EXPECT_EQ(PlayData::Instance().fast, scale);
  }
  ASSERT_EQ(changes.size(), 4u);
  const float at[] = {3.0f, 5.5f, 6.8333f, 8.0833f};
  const float to[] = {1.2f, 1.5f, 1.6f, 1.8f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(changes[i].first, at[i], 0.03f) << i;
    EXPECT_EQ(changes[i].second, to[i]);
  }
  EXPECT_TRUE(emitter->flash->ActiveSelf());

  // The release starts again at normal speed.
  Press({0.0f, -2.0f});
  Release({0.0f, -2.0f});
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(emitter->flash->ActiveSelf());
}

TEST_F(Launcher, NoSpeedUpWhileTheGameIsFrozenOrOver) {
  StartController();  // the home screen: clock stopped
  Frames(300);
  EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
  EXPECT_FALSE(emitter->flash->ActiveSelf());
  game->HomeHide();
  game->isPlaying = false;
  Frames(200);
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(emitter->flash->ActiveSelf());
}

TEST_F(Launcher, TheRoundThatEndsTheGameStillStoresTheBestAndLeavesTheClockRunning) {
  StartController();
  game->HomeHide();
  BlockAt(3.0f, 4.2f, 5);  // past the line after the next move
  PlayData::Instance().score = 77;
  Press({-0.5f, -2.0f});
  Release({-0.5f, -2.0f});
  ASSERT_TRUE(FramesUntil([&] { return !game->isPlaying; }, 400));
  EXPECT_GE(PlayData::Instance().score, 77);  // what the volley's hits added
  EXPECT_EQ(StorageDribo::GetScoreBest(), PlayData::Instance().score);
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);  // the game-over delay can run out
  EXPECT_TRUE(SoundPlaying("sGameOver"));
}

// --- the drag area
// --------------------------------------------------------------------------------

TEST_F(Launcher, APressOnTheHomeScreenDoesNothingAndItsReleaseFiresNothing) {
  StartController();
  ASSERT_TRUE(home->GetNode().ActiveSelf());
  Press({1.0f, -2.0f});
  EXPECT_FALSE(aim->GetNode().ActiveSelf());
  Release({1.0f, -2.0f});
  Frames(20);
  EXPECT_TRUE(home->GetNode().ActiveSelf());
  EXPECT_EQ(FirstBall().status, DotStatus::CAGE);
  EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
}

TEST_F(Launcher, ADragFromTheHomeScreenStartsPlayAimsAtOnceAndItsReleaseFires) {
  StartController();
  Press({1.0f, -2.0f});
  DragTo({2.0f, -3.0f});
  EXPECT_FALSE(home->GetNode().ActiveSelf());
  EXPECT_TRUE(table->GetNode().ActiveSelf());
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
  ASSERT_TRUE(aim->GetNode().ActiveSelf());
  EXPECT_NEAR(std::fmod(aim->GetNode().Rotation() - 90.0f + 720.0f, 360.0f), 333.5491f, 2e-3f);
  EXPECT_FLOAT_EQ(aim->balls->LocalScale().x, 1.0f + (-0.2f + 3.0f) * 0.5f);
  Release({2.0f, -3.0f});
  ASSERT_TRUE(FramesUntil([&] { return FirstBall().status == DotStatus::FREE; }, 10));
  const engine::Vec2 v = Body(FirstBall()).Velocity();
  const engine::Vec2 aimVector{2.0f, -2.0f / 2.01f};
  EXPECT_NEAR(v.x / v.Length(), aimVector.x / aimVector.Length(), 1e-4f);
}

TEST_F(Launcher, APressAndReleaseWithoutADragFiresAlongThePressAim) {
  StartController();
  game->HomeHide();
  Press({-3.0f, -1.0f});
  Release({-3.0f, -1.0f});
  ASSERT_TRUE(FramesUntil([&] { return FirstBall().status == DotStatus::FREE; }, 10));
  const engine::Vec2 aimVector{-3.0f, -2.0f / 3.01f};
  EXPECT_NEAR(emitter->emitPower.x, aimVector.x / aimVector.Length(), 1e-5f);
  EXPECT_NEAR(emitter->emitPower.y, aimVector.y / aimVector.Length(), 1e-5f);
}

}  // namespace
}  // namespace dribo::testing
