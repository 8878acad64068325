// The ball in the physics world: mount and shot, no gravity until the first block contact and the
// one slow-down there, the unsticking nudge and its draws, the return path on real time and the
// release into the cage, the stage check, sizes and the extra ball, the broadcasts and the trail.
#include <cmath>
#include <set>

#include "audio/sound_mgr.h"
#include "core/callback.h"
#include "core/event_mgr.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/shared_random.h"
#include "game/field/field_fixture.h"

namespace dribo::testing {
namespace {

/// Records what its ball looked like when a contact began or lasted: placed before the ball's
/// component it sees the contact as the ball meets it, placed after it sees the ball's reaction.
class BallProbe : public engine::Component {
 public:
  struct Seen {
    std::string other;
    engine::Vec2 velocity;
    float gravity;
    engine::Random generator;
  };
  std::vector<Seen> enters, stays;

  void OnCollisionEnter(const engine::Collision& c) override { enters.push_back(Look(c)); }
  void OnCollisionStay(const engine::Collision& c) override { stays.push_back(Look(c)); }

 private:
  Seen Look(const engine::Collision& c) {
    const auto* body = GetNode().GetComponent<engine::Rigidbody2D>();
    return {c.node->Name(), body->Velocity(), body->GravityScale(),
            GetEngine().Get<engine::SharedRandom>().Generator()};
  }
};

/// Counts the broadcasts it listens to.
class Ear : public engine::Component {
 public:
  int heard = 0;
  void Hear() { ++heard; }
};

class Ball : public FieldFixture {
 protected:
  /// A ball like the launcher's first, at (x, y), with probes before and after its component.
  DriboDot& ProbedBall(float x, float y) {
    engine::Node* node = engine.GetScene().CreateNode("ProbedBall", emitter->balls.Get());
    node->SetLayer(DriboLayer::Ball());
    node->SetPosition({x, y, 0.0f});
    node->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
    node->AddComponent<engine::CircleCollider2D>(scene::layout::kBallRadius);
    node->AddComponent<engine::SpriteRenderer>("ball");
    before = node->AddComponent<BallProbe>();
    auto* dot = node->AddComponent<DriboDot>();
    dot->Factor = FirstBall().Factor;
    dot->trail = node->CreateChild("Trail")->AddComponent<engine::TrailRenderer>();
    dot->sOpen = "ball";
    dot->sClose = "circle";
    after = node->AddComponent<BallProbe>();
    return *dot;
  }

  Ear& Listen(EventMgr::EventType type) {
    auto* ear = engine.GetScene().CreateNode("Ear")->AddComponent<Ear>();
    EventMgr::ARNormal(type, Callback<>(ear, &Ear::Hear));
    return *ear;
  }

  /// A flat block (no turn) at (x, y).
  ItemBlock& FlatBlock(float x, float y, int hp) {
    ItemBlock& block = BlockAt(x, y, hp);
    block.GetNode().SetLocalRotation(0.0f);
    return block;
  }

  static float Speed(engine::Vec2 v) { return v.Length(); }

  BallProbe* before = nullptr;
  BallProbe* after = nullptr;
};

TEST_F(Ball, AShotStartsAtThePointAlongTheDirectionAtTheLaunchSpeedWithoutGravity) {
  DriboDot& ball = FirstBall();
  ball.Shoot({0.5f, 2.0f, 0.0f}, {0.6f, -0.8f});
  EXPECT_EQ(ball.status, DotStatus::FREE);
  EXPECT_EQ(ball.GetNode().Position(), (engine::Vec3{0.5f, 2.0f, 0.0f}));
  EXPECT_FALSE(Body(ball).IsKinematic());
  EXPECT_EQ(Body(ball).GravityScale(), 0.0f);
  EXPECT_FLOAT_EQ(Body(ball).Velocity().x, 0.6f * ball.Factor);
  EXPECT_FLOAT_EQ(Body(ball).Velocity().y, -0.8f * ball.Factor);
  EXPECT_EQ(ball.GetNode().GetComponent<engine::Collider>()->SharedMaterial(), res->Bounce);
  EXPECT_TRUE(ball.trail->GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(ball.trail->time, 0.24f);
  EXPECT_TRUE(SoundPlaying("sShot"));
}

TEST_F(Ball, GravityStaysOffThroughWallBouncesUntilTheFirstBlockContactWhichSlowsItOnce) {
  DriboDot& ball = ProbedBall(-2.0f, 0.0f);
  FlatBlock(2.0f, -3.0f, 500);
  // Across to the right wall, back to the left wall, then down onto the block.
  ball.Shoot({-2.0f, 0.0f, 0.0f}, {1.0f, 0.0f});
  Frames(200);
  std::vector<BallProbe::Seen> walls;
  for (const auto& seen : before->enters) {
    if (seen.other.rfind("Wall", 0) == 0) walls.push_back(seen);
  }
  ASSERT_GE(walls.size(), 2u);
  for (const auto& seen : after->enters) EXPECT_EQ(seen.gravity, 0.0f) << seen.other;
  EXPECT_FLOAT_EQ(ball.GetNode().Position().y, 0.0f);  // no fall in all that time

  // Now down onto the block: the first contact slows it by 0.85 and turns gravity on; the
  // contacts after that leave the speed as they find it.
  before->enters.clear();
  after->enters.clear();
  ball.Shoot({2.0f, 0.0f, 0.0f}, {0.0f, -1.0f});
  Frames(300);
  std::vector<size_t> onBlock;
  for (size_t i = 0; i < before->enters.size(); ++i) {
    if (before->enters[i].other.rfind("ItemBlock", 0) == 0) onBlock.push_back(i);
  }
  ASSERT_GE(onBlock.size(), 2u);
  const size_t first = onBlock[0];
  EXPECT_EQ(before->enters[first].gravity, 0.0f);
  EXPECT_EQ(after->enters[first].gravity, 1.0f);
  EXPECT_FLOAT_EQ(after->enters[first].velocity.x, before->enters[first].velocity.x * 0.85f);
  EXPECT_FLOAT_EQ(after->enters[first].velocity.y, before->enters[first].velocity.y * 0.85f);
  for (size_t k = 1; k < onBlock.size(); ++k) {
    const size_t i = onBlock[k];
    EXPECT_EQ(after->enters[i].velocity, before->enters[i].velocity);
    EXPECT_EQ(after->enters[i].gravity, 1.0f);
  }
}

TEST_F(Ball, ABlockContactPlaysTheHitSoundOfTheBallsSizeUnlessSoundIsMuted) {
  const struct {
    bool large;
    float volume;
    const char* playing;
    const char* quiet;
  } cases[] = {
      {false, 1.0f, "sHit", "sHitLarge"},
      {true, 1.0f, "sHitLarge", "sHit"},
      {false, 0.005f, nullptr, "sHit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.large << " " << c.volume);
    SoundMgr::SetSoundVol(c.volume);
    res->sTrigger->Stop();
    res->sTrigger2->Stop();
    ItemBlock& block = FlatBlock(0.0f, -1.0f, 100);
    DriboDot& ball = FirstBall();
    ball.Shoot({0.0f, 1.0f, 0.0f}, {0.0f, -1.0f});
    if (c.large) ball.SetLarge();
    ASSERT_TRUE(FramesUntil([&] { return block.HP() < 100; }, 200));
    engine::AudioSource* small = res->sTrigger.Get();
    engine::AudioSource* large = res->sTrigger2.Get();
    auto playing = [&](const char* name) {
      return (small->IsPlaying() && small->Clip().Name() == name) ||
             (large->IsPlaying() && large->Clip().Name() == name);
    };
    if (c.playing != nullptr) {
      EXPECT_TRUE(playing(c.playing));
    }
    EXPECT_FALSE(playing(c.quiet));
    ball.Restart();
    ball.SetSmall();
    block.GetNode().SetParent(nullptr);
    engine.GetScene().Destroy(block.GetNode());
    Frames(1);
  }
}

TEST_F(Ball, ASlowBallInPlayIsNudgedWithItsFourDrawsInOrder) {
  // Resting on a flat block: every step of the contact while slower than 2 units per second.
  DriboDot& ball = ProbedBall(0.0f, -0.9f);
  FlatBlock(0.0f, -1.5f, 1000);
  ball.status = DotStatus::FREE;
  Body(ball).SetVelocity({});
  Frames(30);
  ASSERT_FALSE(after->stays.empty());
  int nudged = 0;
  for (size_t i = 0; i < after->stays.size(); ++i) {
    const BallProbe::Seen& seen = before->stays[i];
    if (seen.velocity.x * seen.velocity.x + seen.velocity.y * seen.velocity.y >= 4.0f) {
      EXPECT_EQ(after->stays[i].velocity, seen.velocity);
      continue;
    }
    ++nudged;
    engine::Random r = seen.generator;
    const float a = r.Range(3.0f, 5.0f);
    const float sa = r.Range(1, 3) == 1 ? 1.0f : -1.0f;
    const float b = r.Range(3.0f, 5.0f);
    const float sb = r.Range(1, 3) == 1 ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ(after->stays[i].velocity.x, seen.velocity.x + sa * a);
    EXPECT_FLOAT_EQ(after->stays[i].velocity.y, seen.velocity.y + sb * b);
    EXPECT_EQ(after->stays[i].generator, r);
  }
  EXPECT_GT(nudged, 0);
}

TEST_F(Ball, OnlyABallInPlayIsNudged) {
  for (DotStatus status : {DotStatus::CAGE, DotStatus::HOLD}) {
    DriboDot& ball = ProbedBall(0.0f, -0.9f);
    FlatBlock(0.0f, -1.5f, 1000);
    ball.status = status;
    Frames(30);
    ASSERT_FALSE(after->stays.empty());
    for (size_t i = 0; i < after->stays.size(); ++i) {
      EXPECT_EQ(after->stays[i].velocity, before->stays[i].velocity);
    }
    engine.GetScene().Destroy(ball.GetNode());
    Frames(1);
  }
}

TEST_F(Ball, TheReturnGoesUpTheSideOfTheBallOnRealTimeAndReleasesItTowardsTheCentre) {
  const struct {
    float x;
    bool left;
    float timeScale;
  } cases[] = {
      {0.0f, false, 1.0f},  // the centre takes the right side
      {-0.01f, true, 1.0f},
      {2.0f, false, 0.0f},  // a frozen game
      {-2.0f, true, 1.8f},  // a sped-up one
  };
  Ear& resets = Listen(EventMgr::EventType::DotReset);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    DriboDot& ball = FirstBall();
    ball.Shoot({c.x, -1.0f, 0.0f}, {0.0f, -1.0f});
    engine.GetTime().SetTimeScale(c.timeScale);
    const int heard = resets.heard;
    ball.ResetToRaise();
    EXPECT_EQ(ball.status, DotStatus::RAISE);
    EXPECT_TRUE(Body(ball).IsKinematic());
    const engine::Vec3 bottom = (c.left ? res->LeftBottom : res->RightBottom)->Position();
    const engine::Vec3 top = (c.left ? res->LeftTop : res->RightTop)->Position();
    Frames(16);  // 0.32 s of real time: past the bottom of the lane, the look switched
    EXPECT_NEAR(ball.GetNode().Position().x, bottom.x, 0.02f);
    EXPECT_GE(ball.GetNode().Position().y, bottom.y);
    EXPECT_LT(ball.GetNode().Position().y, bottom.y + 1.0f);
    EXPECT_EQ(ball.GetNode().GetComponent<engine::SpriteRenderer>()->Sprite(), "circle");
    EXPECT_FALSE(ball.trail->GetNode().ActiveSelf());
    EXPECT_TRUE(SoundPlaying("sLift"));
    ASSERT_TRUE(FramesUntil([&] { return ball.status == DotStatus::CAGE; }, 40));
    EXPECT_EQ(ball.GetNode().Position().XY(), top.XY());
    EXPECT_EQ(resets.heard, heard + 1);
    // Released towards the centre, slightly upwards, at 4 or 5 units per second.
    const engine::Vec2 v = Body(ball).Velocity();
    EXPECT_EQ(v.x > 0.0f, c.left);
    EXPECT_GT(v.y, 0.0f);
    const float speed = Speed(v);
    EXPECT_TRUE(std::fabs(speed - 4.0f) < 1e-4f || std::fabs(speed - 5.0f) < 1e-4f) << speed;
    EXPECT_FALSE(Body(ball).IsKinematic());
    EXPECT_EQ(Body(ball).GravityScale(), 1.0f);
    EXPECT_EQ(ball.GetNode().GetComponent<engine::Collider>()->SharedMaterial(), res->NoBounce);
    ball.Restart();
    engine.GetTime().SetTimeScale(1.0f);
  }
}

TEST_F(Ball, TheReleaseSpeedIsFourOrFiveNeverSixAndRisesAFifthToAHalf) {
  std::set<int> speeds;
  DriboDot& ball = FirstBall();
  for (int seed = 1; seed <= 60; ++seed) {
    ball.Shoot({1.0f, -1.0f, 0.0f}, {0.0f, -1.0f});
    ball.ResetToRaise();
    DriboBlocks::UpdateRandomState(engine, seed);
    ASSERT_TRUE(FramesUntil([&] { return ball.status == DotStatus::CAGE; }, 60));
    const engine::Vec2 v = Body(ball).Velocity();
    const int speed = static_cast<int>(std::lround(Speed(v)));
    EXPECT_NEAR(Speed(v), static_cast<float>(speed), 1e-4f);
    speeds.insert(speed);
    const float rise = v.y / -v.x;  // the right side: towards -x
    EXPECT_GE(rise, 0.2f - 1e-5f);
    EXPECT_LE(rise, 0.5f + 1e-5f);
    ball.Restart();
  }
  EXPECT_EQ(speeds, (std::set<int>{4, 5}));
}

TEST_F(Ball, TheReleaseLetsBallsCollideWithEachOtherAgain) {
  engine::PhysicsWorld& world = engine.Get<engine::PhysicsWorld>();
  world.IgnoreLayerCollision(DriboLayer::Ball(), DriboLayer::Ball(), true);
  DriboDot& ball = FirstBall();
  ball.Shoot({1.0f, -1.0f, 0.0f}, {0.0f, -1.0f});
  ball.ResetToRaise();
  Frames(20);
  EXPECT_TRUE(world.GetIgnoreLayerCollision(DriboLayer::Ball(), DriboLayer::Ball()));
  ASSERT_TRUE(FramesUntil([&] { return ball.status == DotStatus::CAGE; }, 60));
  EXPECT_FALSE(world.GetIgnoreLayerCollision(DriboLayer::Ball(), DriboLayer::Ball()));
}

TEST_F(Ball, AReturningBallIgnoresTheBottomTriggerAndFurtherReturns) {
  Ear& resets = Listen(EventMgr::EventType::DotReset);
  DriboDot& ball = FirstBall();
  ball.Shoot({1.0f, -4.0f, 0.0f}, {0.0f, -1.0f});
  ASSERT_TRUE(FramesUntil([&] { return ball.status == DotStatus::RAISE; }, 50));
  ball.ResetToRaise();
  ball.ResetToRaise();
  Frames(60);
  EXPECT_EQ(ball.status, DotStatus::CAGE);
  EXPECT_EQ(resets.heard, 1);
}

TEST_F(Ball, TheStageCheckWaitsForTheCornersThenSendsBackABallOutsideThem) {
  DriboDot& ball = FirstBall();
  ball.Shoot({-3.0f, 0.0f, 0.0f}, {0.0f, 1.0f});
  Body(ball).SetKinematic(true);  // keep it where it is put
  // The bounds: half a unit beside the lanes' bottom and top markers, two units below and above.
  const float left = res->LeftBottom->Position().x - 0.5f;
  const float right = res->RightTop->Position().x + 0.5f;
  const float bottom = res->RightBottom->Position().y - 2.0f;
  const float top = res->LeftTop->Position().y + 2.0f;
  const struct {
    engine::Vec3 at;
    bool out;
  } places[] = {
      {{left + 0.01f, 0.0f, 0.0f}, false},   {{left - 0.01f, 0.0f, 0.0f}, true},
      {{right - 0.01f, 0.0f, 0.0f}, false},  {{right + 0.01f, 0.0f, 0.0f}, true},
      {{0.0f, bottom + 0.01f, 0.0f}, false}, {{0.0f, bottom - 0.01f, 0.0f}, true},
      {{0.0f, top - 0.01f, 0.0f}, false},    {{0.0f, top + 0.01f, 0.0f}, true},
  };
  // Before the corners are read nothing is out of bounds.
  ball.GetNode().SetPosition({-20.0f, 30.0f, 0.0f});
  Frames(3);
  EXPECT_EQ(ball.status, DotStatus::FREE);
  DriboDot::InitStagePos();
  EXPECT_EQ(DriboDot::leftBottom, res->LeftBottom->Position());
  EXPECT_EQ(DriboDot::rightTop, res->RightTop->Position());
  for (const auto& place : places) {
    SCOPED_TRACE(::testing::Message() << place.at.x << "," << place.at.y);
    ball.Restart();
    ball.status = DotStatus::FREE;
    ball.GetNode().SetPosition(place.at);
    Frames(1);
    EXPECT_EQ(ball.status, place.out ? DotStatus::RAISE : DotStatus::FREE);
  }

  // A ball that leaves the bounds on its way back is set free first, so that a new return path
  // starts from where it is: here down the right lane instead of on along the left one.
  ball.Restart();
  ball.status = DotStatus::FREE;
  ball.GetNode().SetPosition({-2.0f, 0.0f, 0.0f});
  ball.ResetToRaise();
  Frames(2);
  ball.GetNode().SetPosition({right + 1.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(ball.status, DotStatus::RAISE);
  Frames(16);  // past the first leg of the new path: on the right lane
  EXPECT_NEAR(ball.GetNode().Position().x, res->RightBottom->Position().x, 0.1f);
}

TEST_F(Ball, SizesSetTheAttackTheScaleAndTheTrailWidthFromTheScreen) {
  const struct { int width, height; } screens[] = {{720, 1280}, {1080, 2340}, {1280, 720}};
  DriboDot& ball = FirstBall();
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.width);
    engine.GetScreen().SetSize(screen.width, screen.height);
    ball.SetSmall();
    const float small =
        static_cast<float>(screen.width) * 1.46f / static_cast<float>(screen.height) * 0.32f;
    EXPECT_FLOAT_EQ(ball.trail->startWidth, small);
    EXPECT_EQ(ball.attack, 1);
    EXPECT_FALSE(ball.isLarge);
    EXPECT_EQ(ball.GetNode().LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
    ball.SetLarge();
    EXPECT_FLOAT_EQ(ball.trail->startWidth, small * 1.24f);
    EXPECT_EQ(ball.attack, 2);
    EXPECT_TRUE(ball.isLarge);
    EXPECT_EQ(ball.GetNode().LocalScale(), (engine::Vec3{1.24f, 1.24f, 1.24f}));
  }
}

TEST_F(Ball, PlusOnALargeBallMakesASmallCopyBesideItThatFliesUp) {
  DriboDot& ball = FirstBall();
  ball.Shoot({1.0f, 0.0f, 0.0f}, {0.0f, -1.0f});
  ball.SetLarge();
  PlayData::Instance().balls = 3;
  for (int i = 0; i < 20; ++i) {
    ball.Plus();
    DriboDot& copy =
        *emitter->balls->Child(emitter->balls->ChildCount() - 1)->GetComponent<DriboDot>();
    ASSERT_NE(&copy, &ball);
    EXPECT_EQ(copy.GetNode().Parent(), ball.GetNode().Parent());
    EXPECT_EQ(copy.GetNode().Position(), ball.GetNode().Position());
    EXPECT_FALSE(copy.isLarge);
    EXPECT_EQ(copy.attack, 1);
    EXPECT_EQ(copy.GetNode().LocalScale(), DriboDot::scaleNormal);
    EXPECT_EQ(copy.status, DotStatus::FREE);
    EXPECT_EQ(Body(copy).GravityScale(), 1.0f);
    const engine::Vec2 v = Body(copy).Velocity();
    EXPECT_NEAR(v.Length(), ball.Factor * 0.5f, 1e-5f);  // half the launch speed
    EXPECT_GT(v.y, 0.0f);
    EXPECT_LE(std::fabs(v.x), v.y + 1e-5f);  // at most 45 degrees off vertical
    EXPECT_FALSE(copy.trail == ball.trail);  // its own trail
  }
  EXPECT_TRUE(ball.isLarge);
  EXPECT_EQ(ball.attack, 2);
  EXPECT_EQ(PlayData::Instance().balls, 23);
  EXPECT_EQ(emitter->balls->ChildCount(), 21);
}

TEST_F(Ball, MountCarriesTheBallFromTheCageThroughTheMountPointOnGameTime) {
  DriboDot& ball = FirstBall();
  ball.GetNode().SetPosition({-1.0f, 6.2f, 0.0f});
  int shots = 0;
  const engine::Vec3 mount = stage.wallTopCenter->Position();
  const engine::Vec3 emit = stage.ballEmit->Position();
  engine.GetTime().SetTimeScale(0.0f);
  ball.Mount(mount, emit, [&] { ++shots; });
  EXPECT_TRUE(Body(ball).IsKinematic());
  EXPECT_EQ(Body(ball).GravityScale(), 0.0f);
  Frames(30);  // a frozen game: it waits
  EXPECT_EQ(ball.GetNode().Position().XY(), (engine::Vec2{-1.0f, 6.2f}));
  engine.GetTime().SetTimeScale(1.0f);
  Frames(5);  // 0.1 s: at the mount point
  EXPECT_EQ(ball.GetNode().Position().XY(), mount.XY());
  EXPECT_EQ(shots, 0);
  Frames(5);
  EXPECT_EQ(ball.GetNode().Position().XY(), emit.XY());
  Frames(1);
  EXPECT_EQ(shots, 1);

  // From below the mount point it goes straight to the launch point.
  ball.GetNode().SetPosition({0.3f, mount.y - 0.1f, 0.0f});
  ball.Mount(mount, emit, [&] { ++shots; });
  Frames(6);
  EXPECT_EQ(ball.GetNode().Position().XY(), emit.XY());
  EXPECT_EQ(shots, 2);
}

TEST_F(Ball, RestartPutsTheBallBackToWaitingAndCompletesItsTweensWithoutTheirCalls) {
  DriboDot& ball = FirstBall();
  ball.Shoot({1.0f, 0.0f, 0.0f}, {0.0f, -1.0f});
  ball.SetLarge();
  int shots = 0;
  const engine::Vec3 emit = stage.ballEmit->Position();
  ball.Mount(stage.wallTopCenter->Position(), emit, [&] { ++shots; });
  Frames(2);
  ball.Restart();
  EXPECT_EQ(ball.status, DotStatus::CAGE);
  EXPECT_FALSE(ball.isLarge);
  EXPECT_EQ(Body(ball).GravityScale(), 0.0f);
  EXPECT_EQ(Body(ball).Velocity(), (engine::Vec2{}));
  EXPECT_EQ(ball.GetNode().GetComponent<engine::SpriteRenderer>()->Sprite(), "ball");
  EXPECT_FALSE(ball.trail->GetNode().ActiveSelf());
  EXPECT_EQ(ball.GetNode().Position().XY(), emit.XY());  // completed
  Frames(20);
  EXPECT_EQ(shots, 0);
}

TEST_F(Ball, TouchingTheTopCentrePieceAnnouncesMountPreparation) {
  Ear& prepare = Listen(EventMgr::EventType::DotMountPrepare);
  DriboDot& ball = FirstBall();
  // Up against the plain top wall from below: nothing.
  ball.Shoot({-2.0f, 4.6f, 0.0f}, {0.0f, 1.0f});
  Frames(30);
  EXPECT_EQ(prepare.heard, 0);
  // Dropped into the cage, as a release leaves it: it rolls down the funnel onto the centre piece.
  ball.Restart();
  Body(ball).SetGravityScale(1.0f);
  ball.GetNode().GetComponent<engine::Collider>()->SetSharedMaterial(res->NoBounce);
  ball.GetNode().SetPosition({-2.0f, 6.2f, 0.0f});
  ASSERT_TRUE(FramesUntil([&] { return prepare.heard > 0; }, 150));
}

TEST_F(Ball, TrailsFollowTheTrailBroadcastUntilTheBallIsGone) {
  DriboDot& ball = FirstBall();
  EventMgr::BroadTrail(true);
  EXPECT_TRUE(ball.trail->GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(ball.trail->time, 0.24f);
  EventMgr::BroadTrail(false);
  EXPECT_FALSE(ball.trail->GetNode().ActiveSelf());
  EXPECT_EQ(ball.trail->time, 0.0f);
  const int listeners = EventMgr::ListenerCount(EventMgr::EventType::TrailEnable);
  engine.GetScene().Destroy(ball.GetNode());
  Frames(1);
  EXPECT_EQ(EventMgr::ListenerCount(EventMgr::EventType::TrailEnable), listeners - 1);
  EventMgr::BroadTrail(true);
}

}  // namespace
}  // namespace dribo::testing
