// Layers: names, the layer-pair switch (also for pairs already touching, and from inside a
// handler), and nodes changing layer at run time.
#include <ostream>

#include "physics_support.h"

namespace physics_test {
namespace {

using engine::Node;

// Checks how layer names map to indices and how the world's layer-pair switch filters contacts,
// watched through ball heights and recorded events. The name tests need no engine, while the
// others use the fixture's world or build an engine for each case. The pair switch is thrown
// before the first step, between steps or from inside a handler, and the steps that follow show
// whether contacts still arrive.
struct NameCase {
  const char* name;
  int layer;
};

// Lets GoogleTest print a failing case by its quoted name, so that the empty name and the one with
// a trailing space can be told apart.
std::ostream& operator<<(std::ostream& out, const NameCase& c) {
  return out << '"' << c.name << '"';
}

class PhysicsLayerNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PhysicsLayerNames, NameToLayer) {
  EXPECT_EQ(engine::NameToLayer(GetParam().name), GetParam().layer);
}

// Names are matched exactly: another case, a leading zero, a trailing space or a sign gives -1, as
// does a number past 31. Layer 0 goes by Default, so Layer0 is refused like an unknown name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsLayerNames,
    ::testing::Values(NameCase{"Default", 0}, NameCase{"Layer1", 1}, NameCase{"Layer8", 8},
                      NameCase{"Layer9", 9}, NameCase{"Layer10", 10}, NameCase{"Layer31", 31},
                      NameCase{"Layer0", -1}, NameCase{"Layer32", -1}, NameCase{"Layer08", -1},
                      NameCase{"layer8", -1}, NameCase{"Layer8 ", -1}, NameCase{"Layer-1", -1},
                      NameCase{"Layer", -1}, NameCase{"", -1}, NameCase{"Water", -1}));

TEST(PhysicsLayerNamesRoundTrip, EveryLayerNameLeadsBackToItsLayer) {
  for (int layer = 0; layer < engine::kLayerCount; ++layer)
    EXPECT_EQ(engine::NameToLayer(engine::LayerToName(layer)), layer);
  EXPECT_EQ(engine::LayerToName(32), "");
  EXPECT_EQ(engine::LayerToName(-1), "");
}

// Kept apart from layer 0, which Box and Ball use by default, so that switching a pair off leaves
// objects built without a layer alone.
constexpr int kWall = 8;
constexpr int kBlock = 9;
constexpr int kBall = 10;

class PhysicsLayers : public PhysicsTest {};

TEST_F(PhysicsLayers, IgnoredPairsPassThroughEachOtherInBothOrders) {
  struct Case {
    int ignoreA, ignoreB;
    bool fallsThrough;
  };
  // The floor is on kBlock and the ball on kBall. The first two cases name that pair in either
  // order, so the ball falls through; the last two switch off pairs that do not meet here, so it
  // lands.
  for (const Case c : {Case{kBlock, kBall, true}, Case{kBall, kBlock, true},
                       Case{kWall, kBall, false}, Case{kBall, kBall, false}}) {
    // A new engine for each case, so that a pair ignored in one case is not still ignored in the
    // next.
    engine::Engine local;
    local.GetLog().SetEcho(false);
    auto& w = local.Get<engine::PhysicsWorld>();
    w.IgnoreLayerCollision(c.ignoreA, c.ignoreB);
    EXPECT_TRUE(w.GetIgnoreLayerCollision(c.ignoreB, c.ignoreA));
    Node* floor = local.GetScene().CreateNode("floor");
    floor->SetLayer(kBlock);
    floor->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider2D>(engine::Vec2{10.0f, 1.0f});
    Node* ball = local.GetScene().CreateNode("ball");
    ball->SetLayer(kBall);
    ball->SetPosition({0.0f, 1.0f, 0.0f});
    ball->AddComponent<engine::Rigidbody2D>();
    ball->AddComponent<engine::CircleCollider2D>(0.25f);
    for (int i = 0; i < 60; ++i) local.Frame(kStep);
    EXPECT_EQ(Y(ball) < -1.0f, c.fallsThrough) << c.ignoreA << " x " << c.ignoreB;
  }
}

TEST_F(PhysicsLayers, IgnoringATouchingPairEndsItsStaysAndSwitchingBackMakesItCollide) {
  Node* upper = Box("upper", {0.0f, -0.5f}, {10.0f, 1.0f}, kBlock);
  Box("lower", {0.0f, -4.5f}, {10.0f, 1.0f}, kWall);
  // The ball's lowest point starts at 0.3 - 0.25 = 0.05 above the upper floor, so it lands early
  // in the 15 steps and has time to collect stays.
  Node* ball = Ball("ball", {0.0f, 0.3f}, 0.25f, nullptr, kBall);
  ContactLog& log = Listen(ball);
  Step(15);
  ASSERT_EQ(log.Enters("upper"), 1);
  ASSERT_GT(log.Stays("upper"), 5);

  world.IgnoreLayerCollision(kBlock, kBall);
  const int staysBefore = log.Stays("upper");
  Step(60);
  EXPECT_EQ(log.Stays("upper"), staysBefore);  // not one more, from the very next step
  EXPECT_LT(Y(ball), -3.5f);                   // fell through onto the lower floor
  EXPECT_EQ(log.Enters("lower"), 1);

  world.IgnoreLayerCollision(kBlock, kBall, false);
  EXPECT_FALSE(world.GetIgnoreLayerCollision(kBall, kBlock));
  // Lifted above the upper floor with its fall speed cleared. Landing again is a new contact, so a
  // second enter is expected and not just more stays.
  ball->SetPosition({0.0f, 1.0f, 0.0f});
  Body(ball).SetVelocity({0.0f, 0.0f});
  Step(60);
  EXPECT_NEAR(Y(ball), 0.25f, 0.05f);  // lands on the upper floor again
  EXPECT_EQ(log.Enters("upper"), 2);
  EXPECT_EQ(upper->GetComponent<engine::BoxCollider2D>()->IsSimulated(), true);
}

TEST_F(PhysicsLayers, SwitchingAPairOffInAHandlerDropsItsRemainingEventsOfTheStep) {
  Node* floor = Box("floor", {0.0f, -0.5f}, {10.0f, 1.0f}, kBlock);
  Ball("left", {-2.0f, 1.0f}, 0.25f, nullptr, kBall);
  Ball("right", {2.0f, 1.0f}, 0.25f, nullptr, kBall);
  ContactLog& log = Listen(floor);
  log.onEnter = [this](ContactLog&, const engine::Collision*, engine::Collider&) {
    world.IgnoreLayerCollision(kBlock, kBall);
  };
  Step(60);
  EXPECT_EQ(log.Enters(), 1);  // both landed in the same step; the second enter was dropped
  EXPECT_EQ(log.Stays(), 0);
}

TEST_F(PhysicsLayers, ANodeChangingLayerIsFilteredByItsNewLayer) {
  // The pair is off from the start, but the ball begins on layer 0 and so rests on the floor.
  // Moving it to kBall shows that the filter also reaches a contact that already exists.
  world.IgnoreLayerCollision(kBlock, kBall);
  Box("floor", {0.0f, -0.5f}, {10.0f, 1.0f}, kBlock);
  Node* ball = Ball("ball", {0.0f, 0.3f}, 0.25f, nullptr, 0);
  Step(20);
  EXPECT_NEAR(Y(ball), 0.25f, 0.05f);
  ball->SetLayer(kBall);
  Step(40);
  EXPECT_LT(Y(ball), -1.0f);
}

TEST_F(PhysicsLayers, BadLayersAreRefusedWithAnError) {
  world.IgnoreLayerCollision(-1, 3);
  world.IgnoreLayerCollision(3, 32);
  EXPECT_TRUE(Logged(engine::LogLevel::kError, "IgnoreLayerCollision"));
  EXPECT_FALSE(world.GetIgnoreLayerCollision(-1, 3));
  EXPECT_FALSE(world.GetIgnoreLayerCollision(40, 40));
  // The refused calls named layer 3 as the good half of each pair, so its whole row is read: a bad
  // index must not wrap or clamp onto a real layer.
  for (int a = 0; a < engine::kLayerCount; ++a) EXPECT_FALSE(world.GetIgnoreLayerCollision(a, 3));
}

}  // namespace
}  // namespace physics_test
