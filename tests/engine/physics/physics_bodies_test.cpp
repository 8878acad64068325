// Bodies and their nodes: dynamic bodies move their nodes, code moves bodies through their nodes,
// kinematic bodies moved by tweens push, activation and destruction, copies, colliders below a
// rigidbody, shapes following scale and size, and refused settings.
#include <cmath>
#include <functional>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tween_library.h"
#include "physics_support.h"

namespace physics_test {
namespace {

using engine::LogLevel;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

// Builds small scenes, advances them in fixed steps of 0.02 seconds and compares the outcome with
// values worked out from speed, time and geometry. Ball gives a node a rigidbody and a circle
// collider, while Box gives it a collider without a rigidbody, which therefore stands still.
// Transform changes are followed by a Step before the shapes are queried, because the step carries
// them over to the bodies and writes simulated motion back to the nodes. Activation, added
// rigidbodies and new collider outlines are checked without a Step in between, so those tests also
// pin down that the change is immediate.
class PhysicsBodies : public PhysicsTest {};

TEST_F(PhysicsBodies, DynamicBodyMovesAndTurnsItsNode) {
  Node* ball = Ball("ball", {0.0f, 10.0f});
  Body(ball).SetAngularVelocity(90.0f);
  // Drag would slow the spin, and the turn after one second would fall short of 90 degrees.
  Body(ball).SetAngularDrag(0.0f);
  Step(50);  // one second
  // Box2D integrates velocity first: y = 10 - g t^2 (n + 1) / 2n over n steps.
  EXPECT_NEAR(Y(ball), 10.0f - 9.81f * 0.5f * 51.0f / 50.0f, 1e-3f);
  EXPECT_NEAR(ball->Rotation(), 90.0f, 0.01f);
  EXPECT_NEAR(Body(ball).Velocity().y, -9.81f, 1e-3f);
}

TEST_F(PhysicsBodies, KinematicBodyMovesSteadilyByItsOwnVelocity) {
  // Writing its position back must not look like a move by code on the next step.
  Node* mover = Ball("mover", {0.0f, 0.0f});
  Body(mover).SetKinematic(true);
  Body(mover).SetVelocity({1.0f, 0.0f});
  Step(50);
  // 50 steps of 0.02 s at 1 unit/s make exactly one unit.
  EXPECT_NEAR(X(mover), 1.0f, 1e-3f);
  EXPECT_NEAR(Body(mover).Velocity().x, 1.0f, 1e-6f);
}

TEST_F(PhysicsBodies, NodeMovedByCodeMovesItsBody) {
  Node* wall = Box("wall", {0.0f, 0.0f}, {1.0f, 1.0f});
  Node* ball = Ball("ball", {5.0f, 5.0f});
  // Without gravity the ball's height changes by its set velocity alone, so the jump can be
  // checked to a fraction of a step.
  Body(ball).SetGravityScale(0.0f);
  Body(ball).SetVelocity({0.0f, 1.0f});
  // Simulates both bodies at their starting places first, so that the writes below are moves of
  // existing bodies and not initial placements.
  Step();
  wall->SetPosition({3.0f, 0.0f, 0.0f});
  wall->SetRotation(45.0f);
  ball->SetPosition({-5.0f, 0.0f, 0.0f});
  Step();
  EXPECT_EQ(world.OverlapPoint({0.0f, 0.0f}), nullptr);
  // The point lies 0.65 above the wall's centre: outside an upright unit box, which ends at 0.5,
  // but inside one turned by 45 degrees, whose corner reaches about 0.707. A hit proves that
  // position and rotation both arrived.
  EXPECT_EQ(world.OverlapPoint({3.0f, 0.65f}), wall->GetComponent<engine::BoxCollider2D>());
  EXPECT_NEAR(X(ball), -5.0f, 1e-4f);
  EXPECT_NEAR(Y(ball), 0.02f, 1e-4f);  // kept its velocity through the jump
  EXPECT_NEAR(Body(ball).Velocity().y, 1.0f, 1e-5f);
}

TEST_F(PhysicsBodies, KinematicBodyMovedByATweenPushesWhatItMeets) {
  Box("floor", {0.0f, -0.5f}, {20.0f, 1.0f});
  Node* crate = scene.CreateNode("crate");
  crate->SetPosition({0.0f, 0.25f, 0.0f});
  crate->AddComponent<engine::Rigidbody2D>();
  crate->AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 0.5f});
  Node* pusher = scene.CreateNode("pusher");
  // The pusher's lower edge is at 0.3 - 0.25 = 0.05, clear of the floor's top at 0, so it meets
  // the crate and not the floor.
  pusher->SetPosition({-2.0f, 0.3f, 0.0f});
  pusher->AddComponent<engine::Rigidbody2D>()->SetKinematic(true);
  pusher->AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 0.5f});
  Step(5);
  eng.Get<engine::TweenLibrary>()
      .Move(pusher, {3.0f, 0.3f, 0.0f}, 1.0f)
      .SetEase(engine::Ease::kLinear);
  float fastest = 0.0f;
  // The tween takes 50 steps. The ten after it show that the pusher's velocity drops back to zero
  // instead of keeping the last tweened speed.
  for (int i = 0; i < 60; ++i) {
    Step();
    // The peak is kept because the crate slows down again once the pusher has stopped.
    fastest = std::max(fastest, Body(crate).Velocity().x);
  }
  EXPECT_FLOAT_EQ(X(pusher), 3.0f);  // the tween has the last word on its node
  // Both boxes are 0.5 wide, so a crate touching the stopped pusher has its centre near 3.5; the
  // limit leaves some slack.
  EXPECT_GT(X(crate), 3.3f);         // in front of the pusher
  EXPECT_GT(fastest, 4.0f);          // taken along at the pusher's speed (5 units/s)
  EXPECT_NEAR(Body(pusher).Velocity().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsBodies, OnlyABulletStopsAtAThinMovingBody) {
  for (const bool bullet : {true, false}) {
    // A fresh engine for each turn, so that the plate and shot of the first cannot disturb the
    // second.
    engine::Engine local;
    local.GetLog().SetEcho(false);
    local.Get<engine::PhysicsWorld>().SetGravity({0.0f, 0.0f});
    Node* plate = local.GetScene().CreateNode("plate");
    // The plate has to be a dynamic body: Box2D stops fast bodies at static shapes even when they
    // are not bullets. Its large mass keeps the hit from carrying it far along.
    plate->AddComponent<engine::Rigidbody2D>()->SetMass(100.0f);
    plate->AddComponent<engine::BoxCollider2D>(Vec2{0.05f, 2.0f});
    Node* shot = local.GetScene().CreateNode("shot");
    shot->SetPosition({-1.0f, 0.0f, 0.0f});
    auto* rb = shot->AddComponent<engine::Rigidbody2D>();
    rb->SetBullet(bullet);
    rb->SetVelocity({90.0f, 0.0f});  // 1.8 units a step
    shot->AddComponent<engine::CircleCollider2D>(0.05f);
    // The first step would take the shot from -1 to 0.8. Plate and shot together are only 0.15
    // thick, so a plain shot is never found overlapping and ends beyond the plate, while a bullet
    // stays on the negative side.
    for (int i = 0; i < 3; ++i) local.Frame(kStep);
    EXPECT_EQ(X(shot) < 0.0f, bullet) << (bullet ? "bullet" : "plain");
  }
}

TEST_F(PhysicsBodies, SwitchingKinematicOnAndOffStopsAndRestartsFalling) {
  Node* ball = Ball("ball", {0.0f, 10.0f});
  Step(10);
  Body(ball).SetKinematic(true);
  // The fall has left the ball with a downward speed, and a kinematic body goes on moving at its
  // own velocity, so it must be cleared for the ball to hang still.
  Body(ball).SetVelocity({0.0f, 0.0f});
  const float held = Y(ball);
  Step(20);
  EXPECT_FLOAT_EQ(Y(ball), held);
  Body(ball).SetKinematic(false);
  EXPECT_FALSE(Body(ball).IsKinematic());
  Step(10);
  // Ten steps from rest fall 9.81 * 0.02^2 * 55, about 0.22 units, which clears the limit of 0.15.
  EXPECT_LT(Y(ball), held - 0.15f);
}

TEST_F(PhysicsBodies, DeactivatingANodeTakesItsBodyOutAtOnce) {
  Node* shelf = Box("shelf", {0.0f, -0.5f}, {4.0f, 1.0f});
  Node* ball = Ball("ball", {0.0f, 3.0f});
  Step(10);
  const Vec3 at = ball->Position();
  const Vec2 velocity = Body(ball).Velocity();
  ball->SetActive(false);
  // Asked before the next step: the body must be gone from queries as soon as the node is
  // inactive.
  EXPECT_EQ(world.OverlapPoint(at.XY()), nullptr);
  EXPECT_FALSE(Body(ball).IsSimulated());
  EXPECT_FALSE(ball->GetComponent<engine::CircleCollider2D>()->IsSimulated());
  Step(10);
  EXPECT_EQ(ball->Position(), at);
  ball->SetActive(true);
  EXPECT_NE(world.OverlapPoint(at.XY()), nullptr);
  EXPECT_EQ(Body(ball).Velocity(), velocity);  // carries on as it was

  shelf->SetActive(false);  // a static collider too: the ball falls past where it was
  Step(60);
  // On the shelf the ball would rest at 0.25. The 70 steps it has fallen in total bring it to
  // about -6.7.
  EXPECT_LT(Y(ball), -2.0f);
}

TEST_F(PhysicsBodies, DestroyingRemovesTheBodyAtTheEndOfTheFrame) {
  Node* ball = Ball("ball", {0.0f, 3.0f});
  Node* block = Box("block", {3.0f, 0.0f}, {1.0f, 1.0f});
  Step();
  // The block counts too: a collider without a rigidbody still has a static body in the world.
  ASSERT_EQ(world.BodyCount(), 2);
  scene.Destroy(*ball);
  scene.Destroy(*block);
  EXPECT_EQ(world.BodyCount(), 2);  // until the frame ends
  Step();
  EXPECT_EQ(world.BodyCount(), 0);
}

TEST_F(PhysicsBodies, DestroyingOnlyTheRigidbodyLeavesItsColliderStatic) {
  Node* ball = Ball("ball", {0.0f, 3.0f});
  auto* circle = ball->GetComponent<engine::CircleCollider2D>();
  Step();
  // Destroys the component, not the node, so the circle collider stays behind.
  scene.Destroy(Body(ball));
  Step(2);
  EXPECT_EQ(circle->AttachedRigidbody(), nullptr);
  EXPECT_TRUE(circle->IsSimulated());
  // Still one body: the collider is now held by a static one.
  EXPECT_EQ(world.BodyCount(), 1);
  const float y = Y(ball);
  Step(10);
  // Exact equality on purpose, as nothing may move the node any more.
  EXPECT_EQ(Y(ball), y);
}

TEST_F(PhysicsBodies, CopiesGetBodiesOfTheirOwn) {
  auto material = engine::MakePhysicsMaterial("m", 0.5f);
  Node* original = Ball("ball", {0.0f, 5.0f}, 0.25f, material);
  Body(original).SetGravityScale(0.0f);
  Body(original).SetVelocity({1.0f, 0.0f});
  Step();
  Node* copy = scene.Instantiate(*original);
  EXPECT_EQ(world.BodyCount(), 2);
  EXPECT_NE(&Body(copy), &Body(original));
  EXPECT_EQ(Body(copy).Velocity(), Body(original).Velocity());  // a duplicate moves on alike
  EXPECT_EQ(copy->GetComponent<engine::CircleCollider2D>()->SharedMaterial(), material);
  copy->SetPosition({3.0f, 5.0f, 0.0f});  // apart, so that the two do not collide
  Body(copy).SetVelocity({0.0f, -1.0f});
  scene.Destroy(*original);
  Step(10);
  // With the original gone, the copy must still be simulated, which it could not be if the two
  // shared a body or shape.
  EXPECT_EQ(world.BodyCount(), 1);
  EXPECT_TRUE(copy->GetComponent<engine::CircleCollider2D>()->IsSimulated());
  EXPECT_NEAR(Y(copy), 5.0f - 0.2f, 1e-4f);

  // Templates hold settings only; each copy of one is simulated on its own.
  Node* prefab = scene.CreateTemplate("prefab");
  prefab->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  prefab->AddComponent<engine::CircleCollider2D>(0.1f);
  // The template adds nothing to the count; the two instances below raise it from 1 to 3.
  EXPECT_EQ(world.BodyCount(), 1);
  Node* a = scene.Instantiate(*prefab);
  Node* b = scene.Instantiate(*prefab);
  b->SetPosition({2.0f, 0.0f, 0.0f});
  EXPECT_EQ(world.BodyCount(), 3);
  Body(a).SetVelocity({0.0f, 1.0f});
  Step(10);
  EXPECT_NEAR(Y(a), 0.2f, 1e-4f);
  EXPECT_NEAR(Y(b), 0.0f, 1e-6f);
}

TEST_F(PhysicsBodies, ACopyGivenANewOutlineLeavesItsTemplatesAndTheOtherCopiesAlone) {
  const std::vector<engine::Vec2> square = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  const std::vector<engine::Vec2> triangle = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
  Node* prefab = scene.CreateTemplate("outline");
  prefab->AddComponent<engine::PolygonCollider2D>(square);
  Node* a = scene.Instantiate(*prefab);
  Node* b = scene.Instantiate(*prefab);
  b->GetComponent<engine::PolygonCollider2D>()->SetPoints(triangle);
  // Made after b was changed, while a was made before: neither an existing copy nor a later one
  // may pick up the triangle.
  Node* c = scene.Instantiate(*prefab);
  Step();

  EXPECT_EQ(prefab->GetComponent<engine::PolygonCollider2D>()->Points(), square);
  for (Node* copy : {a, c}) {
    const auto* outline = copy->GetComponent<engine::PolygonCollider2D>();
    EXPECT_EQ(outline->Points(), square);
    EXPECT_TRUE(outline->OverlapPoint({0.9f, 0.9f}));  // the square's far corner
  }
  const auto* changed = b->GetComponent<engine::PolygonCollider2D>();
  EXPECT_EQ(changed->Points(), triangle);
  // The triangle ends at the line x + y = 1. This point sums to 1.8 and lies outside, the next one
  // sums to 0.4 and lies inside.
  EXPECT_FALSE(changed->OverlapPoint({0.9f, 0.9f}));
  EXPECT_TRUE(changed->OverlapPoint({0.2f, 0.2f}));
}

TEST_F(PhysicsBodies, CollidersBelowARigidbodyAreItsShapesWhicheverCameFirst) {
  Node* body = scene.CreateNode("body");
  Node* arm = scene.CreateNode("arm", body);
  arm->SetLocalPosition({1.0f, 0.0f, 0.0f});
  auto* hand = arm->AddComponent<engine::CircleCollider2D>(0.25f);
  // Lets the collider live as a static one for a step, so that the rigidbody added below has to
  // take over an existing shape.
  Step();
  EXPECT_EQ(hand->AttachedRigidbody(), nullptr);  // static until a body comes
  EXPECT_EQ(world.BodyCount(), 1);
  auto* rigidbody = body->AddComponent<engine::Rigidbody2D>();
  rigidbody->SetGravityScale(0.0f);
  rigidbody->SetVelocity({0.0f, 1.0f});
  EXPECT_EQ(hand->AttachedRigidbody(), rigidbody);
  // The count stays at one: the rigidbody's body replaces the collider's static one instead of
  // joining it.
  EXPECT_EQ(world.BodyCount(), 1);
  Step(50);
  EXPECT_NEAR(Y(arm), 1.0f, 1e-3f);
  EXPECT_TRUE(hand->OverlapPoint({1.0f, 1.0f}));

  // Moving the child on its body moves the shape with it.
  arm->SetLocalPosition({-1.0f, 0.0f, 0.0f});
  Step();
  // The step that takes over the child's new place also moves the body on by 0.02, hence 1.02.
  EXPECT_TRUE(hand->OverlapPoint({-1.0f, 1.02f}));
  EXPECT_FALSE(hand->OverlapPoint({1.0f, 1.02f}));
}

TEST_F(PhysicsBodies, ShapesFollowScaleRotationAndSize) {
  Node* ball = Ball("ball", {0.0f, 0.0f}, 0.5f);
  Body(ball).SetGravityScale(0.0f);
  auto* circle = ball->GetComponent<engine::CircleCollider2D>();
  Step();
  EXPECT_FALSE(circle->OverlapPoint({0.7f, 0.0f}));
  ball->SetLocalScale({2.0f, 1.0f, 1.0f});  // a circle takes the larger axis
  Step();
  // The radius becomes 0.5 * 2 = 1 in every direction, so the circle reaches 0.9 upwards although
  // the y scale is still 1.
  EXPECT_TRUE(circle->OverlapPoint({0.0f, 0.9f}));
  ball->SetLocalScale({0.0f, 0.0f, 1.0f});  // scaled to nothing, as a pop-in starts: no shape
  Step();
  EXPECT_FALSE(circle->IsSimulated());
  ball->SetLocalScale({1.0f, 1.0f, 1.0f});
  Step();
  // The shape comes back at its original radius of 0.5 once the scale is no longer zero.
  EXPECT_TRUE(circle->OverlapPoint({0.0f, 0.45f}));
  EXPECT_TRUE(eng.GetLog().Entries().empty());  // nothing to report about a scale

  Node* bar = Box("bar", {5.0f, 0.0f}, {2.0f, 0.2f});
  auto* box = bar->GetComponent<engine::BoxCollider2D>();
  bar->SetRotation(90.0f);
  Step();
  // Turned by 90 degrees, the bar reaches 1 unit up and down but only 0.1 to each side.
  EXPECT_TRUE(box->OverlapPoint({5.0f, 0.9f}));
  EXPECT_FALSE(box->OverlapPoint({5.9f, 0.0f}));
  box->SetSize({0.2f, 4.0f});  // takes effect at once
  // The new height of 4 lies along x after the turn, so the box spans 3 to 7.
  EXPECT_TRUE(box->OverlapPoint({3.2f, 0.0f}));
  box->SetOffset({0.0f, 1.0f});  // turns with the node: one unit towards -x
  // The offset moves the centre from x = 5 to 4, so the box now spans 2 to 6: 2.2 is inside and
  // 6.5 outside.
  EXPECT_TRUE(box->OverlapPoint({2.2f, 0.0f}));
  EXPECT_FALSE(box->OverlapPoint({6.5f, 0.0f}));
}

TEST_F(PhysicsBodies, GrowingABallThatRestsOnTheFloorKeepsItsContact) {
  Box("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  // Starts 0.01 above its resting height, so it has settled well before the 20 steps are over.
  Node* ball = Ball("ball", {0.0f, 0.26f});
  ContactLog& log = Listen(ball);
  Step(20);
  ASSERT_EQ(log.Enters(), 1);
  // The radius grows from 0.25 to 0.31 in place, which sinks the ball 0.06 into the floor. The
  // steps that follow give the solver time to push it out.
  ball->SetLocalScale({1.24f, 1.24f, 1.0f});
  Step(30);
  EXPECT_EQ(log.Enters(), 1);  // same contact, no new hit
  EXPECT_NEAR(Y(ball), 0.25f * 1.24f, 0.02f);
}

TEST_F(PhysicsBodies, GravityScaleWorldGravityForcesAndMass) {
  Node* floating = Ball("floating", {0.0f, 5.0f});
  Body(floating).SetGravityScale(0.0f);
  Node* pushed = Ball("pushed", {3.0f, 5.0f});
  Body(pushed).SetMass(2.0f);
  world.SetGravity({0.0f, 0.0f});
  EXPECT_EQ(world.Gravity(), (Vec2{0.0f, 0.0f}));
  Step();
  Body(pushed).AddForce({4.0f, 0.0f}, engine::ForceMode2D::kImpulse);
  // Read before any step, since an impulse changes the velocity at once: 4 / 2 = 2.
  EXPECT_NEAR(Body(pushed).Velocity().x, 2.0f, 1e-5f);  // impulse / mass
  world.SetGravity({0.0f, -9.81f});
  Step(25);
  EXPECT_FLOAT_EQ(Y(floating), 5.0f);
  // 25 steps of gravity drop it by about 1.28, to roughly 3.7.
  EXPECT_LT(Y(pushed), 4.0f);
}

TEST_F(PhysicsBodies, BadSettingsAreRefusedWithAWarningAndKeepTheOldValue) {
  Node* ball = Ball("ball", {0.0f, 0.0f});
  auto& rb = Body(ball);
  auto* circle = ball->GetComponent<engine::CircleCollider2D>();
  // Each refusal on its own: one warning naming the setting, and the old value stays.
  const struct {
    // Text that the warning must contain, also used to label failures.
    const char* setting;
    std::function<void()> set;
    std::function<bool()> kept;
  } refusals[] = {
      {"mass", [&] { rb.SetMass(0.0f); }, [&] { return rb.Mass() == 1.0f; }},
      {"gravity scale", [&] { rb.SetGravityScale(NAN); },
       [&] { return rb.GravityScale() == 1.0f; }},
      {"velocity x",
       [&] {
         // One bad component refuses the whole vector, so y is checked along with x.
         rb.SetVelocity({INFINITY, 0.0f});
       },
       [&] {
         return rb.Velocity() == Vec2{0.0f, 0.0f};
       }},
      {"drag", [&] { rb.SetLinearDrag(-1.0f); }, [&] { return rb.LinearDrag() == 0.0f; }},
      {"radius", [&] { circle->SetRadius(-2.0f); }, [&] { return circle->Radius() == 0.25f; }},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.setting);
    // Cleared each time, or warnings of earlier refusals would be counted again.
    eng.GetLog().ClearEntries();
    refusal.set();
    EXPECT_TRUE(refusal.kept());
    int warnings = 0;
    for (const engine::LogEntry& e : eng.GetLog().Entries()) {
      warnings += e.level == LogLevel::kWarning ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(Logged(LogLevel::kWarning, refusal.setting));
  }

  // Shapes without area collide with nothing, and say so once.
  Node* flat = scene.CreateNode("flat");
  // Three points on one line enclose no area.
  auto* polygon = flat->AddComponent<engine::PolygonCollider2D>(
      std::vector<Vec2>{{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}});
  Step(3);
  EXPECT_FALSE(polygon->IsSimulated());
  EXPECT_TRUE(Logged(LogLevel::kWarning, "Collider on 'flat'"));
  polygon->SetPoints({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}});
  // No step in between: usable points bring the collider back at once.
  EXPECT_TRUE(polygon->IsSimulated());
  EXPECT_TRUE(polygon->OverlapPoint({0.2f, 0.2f}));
}

}  // namespace
}  // namespace physics_test
