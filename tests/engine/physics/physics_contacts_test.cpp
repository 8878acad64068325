// Contact events: an enter once per new contact, a stay on every later step while touching, a
// trigger enter once per new overlap, what a Collision tells each side, and colliders made of
// several pieces reporting as one.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "physics_support.h"

namespace physics_test {
namespace {

using engine::MakePhysicsMaterial;
using engine::Node;
using Kind = Received::Kind;

class PhysicsContacts : public PhysicsTest {};

TEST_F(PhysicsContacts, EnterOnceThenAStayOnEveryLaterStepWhileTouching) {
  Node* floor = Box("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  Node* ball = Ball("ball", {0.0f, 1.25f});
  ContactLog& ballLog = Listen(ball);
  ContactLog& floorLog = Listen(floor);
  int entered = -1;
  for (int i = 0; i < 200 && entered < 0; ++i) {
    Step();
    if (ballLog.Enters() > 0) entered = world.StepCount();
  }
  ASSERT_GT(entered, 0);
  Step(15);

  for (const ContactLog* log : {&ballLog, &floorLog}) {
    EXPECT_EQ(log->Enters(), 1);
    EXPECT_EQ(log->Steps(Kind::kEnter), std::vector<int>{entered});
    std::vector<int> expected;
    for (int s = entered + 1; s <= entered + 15; ++s) expected.push_back(s);
    EXPECT_EQ(log->Steps(Kind::kStay), expected);  // none in the step of the enter
  }
  EXPECT_EQ(ballLog.received.front().other, "floor");
  EXPECT_EQ(floorLog.received.front().other, "ball");
}

TEST_F(PhysicsContacts, EveryNewContactEntersAgainAfterTheBodiesPart) {
  Box("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  Node* ball = Ball("ball", {0.0f, 1.25f}, 0.25f, MakePhysicsMaterial("bouncy", 0.8f, 0.0f));
  ContactLog& log = Listen(ball);
  Step(150);
  const std::vector<int> enters = log.Steps(Kind::kEnter);
  ASSERT_GE(enters.size(), 3u);
  // Between two enters the ball was in the air for at least one step without any event.
  const std::vector<int> stays = log.Steps(Kind::kStay);
  for (size_t i = 0; i + 1 < enters.size(); ++i) {
    int quiet = 0;
    for (int s = enters[i] + 1; s < enters[i + 1]; ++s)
      quiet += std::find(stays.begin(), stays.end(), s) == stays.end();
    EXPECT_GT(quiet, 0) << "enters at steps " << enters[i] << " and " << enters[i + 1];
  }
}

TEST_F(PhysicsContacts, RestingPairsFallQuietWhenTheySleepAndReportAgainWhenWoken) {
  Box("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  Node* ball = Ball("ball", {0.0f, 0.26f});
  ContactLog& log = Listen(ball);
  Step(120);  // long enough for Box2D to put the resting ball to sleep
  ASSERT_FALSE(Body(ball).IsAwake());
  const int stays = log.Stays();
  Step(10);
  EXPECT_EQ(log.Stays(), stays);
  Body(ball).SetVelocity({0.5f, 0.0f});  // rolls on: awake and touching
  Step(5);
  EXPECT_EQ(log.Stays(), stays + 5);
  EXPECT_EQ(log.Enters(), 1);
}

// Stays reach a listener wherever it sits, and pairs with no listener on either side (only
// colliders and bodies) are not queued at all; a listener added later gets the next step's stay.
TEST_F(PhysicsContacts, StaysReachAListenerOnEitherSideOnTheColliderOrTheBodyNode) {
  enum class Where { kBallNode, kColliderChild, kBodyOfChildCollider, kFloor, kAddedLater };
  for (Where where : {Where::kBallNode, Where::kColliderChild, Where::kBodyOfChildCollider,
                      Where::kFloor, Where::kAddedLater}) {
    SCOPED_TRACE(static_cast<int>(where));
    engine::Engine local;
    local.GetLog().SetEcho(false);
    engine::Scene& sc = local.GetScene();
    Node* floor = sc.CreateNode("floor");
    floor->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider2D>(engine::Vec2{10.0f, 1.0f});
    Node* ball = sc.CreateNode("ball");
    ball->SetPosition({0.0f, 0.3f, 0.0f});
    ball->AddComponent<engine::Rigidbody2D>();
    Node* shape = ball;
    if (where == Where::kColliderChild || where == Where::kBodyOfChildCollider)
      shape = sc.CreateNode("shape", ball);
    shape->AddComponent<engine::CircleCollider2D>(0.25f);
    Node* listener = where == Where::kColliderChild ? shape : where == Where::kFloor ? floor : ball;
    ContactLog* log = where == Where::kAddedLater ? nullptr : &Listen(listener);
    for (int i = 0; i < 12; ++i) local.Frame(kStep);  // touching by then, not yet asleep
    if (log == nullptr) {
      log = &Listen(listener);  // the pair has touched, unheard, for many steps
      local.Frame(0.0f);
      EXPECT_EQ(log->Stays(), 0);
    }
    for (int i = 0; i < 5; ++i) local.Frame(kStep);
    EXPECT_GE(log->Stays(), 5);
  }
}

/// Disables its target collider at its next stay, without looking at the contact.
class Parter : public engine::Component {
 public:
  void OnCollisionStay(const engine::Collision&) override {
    if (target != nullptr) target->SetEnabled(false);
    target = nullptr;
  }
  engine::Collider* target = nullptr;
};

TEST_F(PhysicsContacts, AStaysPointsAreReadWhenAskedAndAreNoneOnceAnEarlierHandlerPartedThePair) {
  Node* floor = Box("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  Node* ball = Ball("ball", {0.0f, 0.26f});
  auto* parter = ball->AddComponent<Parter>();
  ContactLog& log = Listen(ball);  // after the parter: it hears each stay second
  Step(5);
  ASSERT_GE(log.Stays(), 1);
  // The log keeps copies, which carry the points read during the delivery.
  const engine::Collision& resting = log.received.back().collision;
  ASSERT_EQ(log.received.back().kind, Kind::kStay);
  ASSERT_EQ(resting.ContactCount(), 1);
  EXPECT_NEAR(resting.Point(0).x, 0.0f, 0.02f);
  EXPECT_NEAR(resting.Point(0).y, 0.0f, 0.05f);
  EXPECT_NEAR(resting.Normal().y, 1.0f, 1e-4f);
  EXPECT_EQ(resting.Point(1).x, 0.0f);  // past the count
  EXPECT_EQ(resting.Point(1).y, 0.0f);

  parter->target = floor->GetComponent<engine::BoxCollider2D>();
  const size_t before = log.received.size();
  Step();
  ASSERT_EQ(log.received.size(), before + 1);
  const engine::Collision& parted = log.received.back().collision;
  EXPECT_EQ(parted.node, floor);
  EXPECT_EQ(parted.ContactCount(), 0);
  EXPECT_EQ(parted.Normal().y, 0.0f);
}

TEST_F(PhysicsContacts, CollisionTellsEachSideAboutTheOther) {
  Node* floor = Box("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  Node* ball = Ball("ball", {0.0f, 1.25f});
  ContactLog& ballLog = Listen(ball);
  ContactLog& floorLog = Listen(floor);
  for (int i = 0; i < 200 && ballLog.Enters() == 0; ++i) Step();
  ASSERT_EQ(ballLog.Enters(), 1);
  ASSERT_EQ(floorLog.Enters(), 1);

  const engine::Collision& onBall = ballLog.received.front().collision;
  EXPECT_EQ(onBall.node, floor);
  EXPECT_EQ(onBall.collider, floor->GetComponent<engine::BoxCollider2D>());
  EXPECT_EQ(onBall.rigidbody, nullptr);
  EXPECT_EQ(onBall.thisCollider, ball->GetComponent<engine::CircleCollider2D>());
  EXPECT_NEAR(onBall.Normal().x, 0.0f, 1e-4f);
  EXPECT_NEAR(onBall.Normal().y, 1.0f, 1e-4f);  // from the floor towards the ball
  ASSERT_EQ(onBall.ContactCount(), 1);
  EXPECT_NEAR(onBall.Point(0).x, 0.0f, 0.02f);
  EXPECT_NEAR(onBall.Point(0).y, 0.0f, 0.05f);
  EXPECT_GT(onBall.relativeVelocity.y, 2.0f);  // the floor comes up at the falling ball

  const engine::Collision& onFloor = floorLog.received.front().collision;
  EXPECT_EQ(onFloor.node, ball);
  EXPECT_EQ(onFloor.rigidbody, &Body(ball));
  EXPECT_EQ(onFloor.thisCollider, floor->GetComponent<engine::BoxCollider2D>());
  EXPECT_NEAR(onFloor.Normal().y, -1.0f, 1e-4f);
  EXPECT_NEAR(onFloor.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-4f);
}

TEST_F(PhysicsContacts, TriggerEntersOncePerOverlapOnBothSidesAndDoesNotCollide) {
  Node* zone = Box("zone", {0.0f, 0.0f}, {4.0f, 1.0f});
  zone->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
  ContactLog& zoneLog = Listen(zone);
  Node* first = Ball("first", {0.0f, 2.0f});
  ContactLog& firstLog = Listen(first);
  Step(60);  // falls through and below
  EXPECT_LT(Y(first), -2.0f);
  EXPECT_LT(Body(first).Velocity().y, -5.0f);  // never slowed down
  EXPECT_EQ(zoneLog.Triggers("first"), 1);
  EXPECT_EQ(firstLog.Triggers("zone"), 1);
  EXPECT_EQ(firstLog.Enters() + firstLog.Stays() + zoneLog.Enters() + zoneLog.Stays(), 0);

  // A body that stops inside the area has entered once, however long it stays.
  Node* resting = Ball("resting", {1.5f, 2.0f});
  Step(10);
  Body(resting).SetGravityScale(0.0f);
  Body(resting).SetVelocity({0.0f, 0.0f});
  resting->SetPosition({1.5f, 0.0f, 0.0f});
  Step(30);
  EXPECT_EQ(zoneLog.Triggers("resting"), 1);
  // Leaving and coming back is a new overlap.
  resting->SetPosition({1.5f, 3.0f, 0.0f});
  Step(2);
  resting->SetPosition({1.5f, 0.0f, 0.0f});
  Step(2);
  EXPECT_EQ(zoneLog.Triggers("resting"), 2);
}

TEST_F(PhysicsContacts, ColliderOfSeveralPiecesReportsOneEnterAndOneStayPerStep) {
  // A 12-sided convex polygon is cut into two pieces that share the top corner; a ball landing
  // on that corner touches both.
  std::vector<engine::Vec2> points;
  for (int k = 0; k < 12; ++k) {
    const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(k) / 6.0f);
    points.push_back({std::cos(a), std::sin(a)});
  }
  Node* dome = scene.CreateNode("dome");
  dome->AddComponent<engine::PolygonCollider2D>(points);
  ContactLog& domeLog = Listen(dome);
  Node* ball = Ball("ball", {0.0f, 1.6f}, 0.25f);
  ContactLog& ballLog = Listen(ball);
  for (int i = 0; i < 100 && ballLog.Enters() == 0; ++i) Step();
  const int entered = world.StepCount();
  Step(5);
  EXPECT_EQ(ballLog.Enters(), 1);
  EXPECT_EQ(domeLog.Enters(), 1);
  EXPECT_EQ(ballLog.Steps(Kind::kStay),
            (std::vector<int>{entered + 1, entered + 2, entered + 3, entered + 4, entered + 5}));

  // Off it and back on: a new enter, still one.
  ball->SetPosition({0.0f, 3.0f, 0.0f});
  Body(ball).SetVelocity({0.0f, 0.0f});
  Step(3);
  for (int i = 0; i < 100 && ballLog.Enters() == 1; ++i) Step();
  Step(2);
  EXPECT_EQ(ballLog.Enters(), 2);
  EXPECT_EQ(domeLog.Enters(), 2);
}

TEST_F(PhysicsContacts, ContactsOnAChildColliderReachTheRigidbodysNodeToo) {
  Box("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  Node* body = scene.CreateNode("body");
  body->SetPosition({0.0f, 1.5f, 0.0f});
  body->AddComponent<engine::Rigidbody2D>();
  Node* foot = scene.CreateNode("foot", body);
  foot->SetLocalPosition({0.0f, -0.5f, 0.0f});
  foot->AddComponent<engine::CircleCollider2D>(0.25f);
  ContactLog& bodyLog = Listen(body);
  ContactLog& footLog = Listen(foot);
  Step(80);
  EXPECT_EQ(bodyLog.Enters("floor"), 1);
  EXPECT_EQ(footLog.Enters("floor"), 1);
  EXPECT_NEAR(Y(foot), 0.25f, 0.02f);  // the foot rests on the floor, the body above it
  EXPECT_NEAR(Y(body), 0.75f, 0.02f);
}

TEST_F(PhysicsContacts, ACollidersRecordsReusedAfterAnotherWentKeepNothingOfIt) {
  // A trigger dome of two pieces on its own layer, with a ball inside it, and a flat polygon that
  // has warned: their records go back for reuse when they go, and what is made next takes them.
  std::vector<engine::Vec2> dome;
  for (int k = 0; k < 12; ++k) {
    const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(k) / 6.0f);
    dome.push_back({-3.0f + std::cos(a), std::sin(a)});
  }
  const std::vector<engine::Vec2> flat = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
  const auto warnings = [this] {
    int n = 0;
    for (const engine::LogEntry& entry : eng.GetLog().Entries()) {
      n += entry.level == engine::LogLevel::kWarning &&
           entry.text.find("too small or has no area") != std::string::npos;
    }
    return n;
  };
  Node* flatNode = scene.CreateNode("flat");
  flatNode->AddComponent<engine::PolygonCollider2D>(flat);
  Node* trigger = scene.CreateNode("dome");
  trigger->SetLayer(3);
  trigger->AddComponent<engine::PolygonCollider2D>(dome)->SetTrigger(true);
  Node* visitor = Ball("visitor", {-3.0f, 0.2f});
  ContactLog& visitorLog = Listen(visitor);
  Step(2);
  ASSERT_EQ(visitorLog.Triggers("dome"), 1);
  ASSERT_EQ(warnings(), 1);
  for (Node* gone : {visitor, trigger, flatNode}) {
    scene.Destroy(*gone);
    Step();
  }

  // Another flat polygon, a solid box of one piece elsewhere, a ball falling on it: the last
  // records to go are the first reused.
  scene.CreateNode("flat again")->AddComponent<engine::PolygonCollider2D>(flat);
  Node* floor = Box("floor", {2.0f, -1.0f}, {2.0f, 0.5f});
  ContactLog& floorLog = Listen(floor);
  Node* ball = Ball("ball", {2.0f, 0.0f});
  ContactLog& ballLog = Listen(ball);
  Step(60);
  EXPECT_EQ(ballLog.Enters("floor"), 1);
  EXPECT_EQ(floorLog.Enters("ball"), 1);
  EXPECT_EQ(ballLog.Triggers() + floorLog.Triggers(), 0);
  EXPECT_NEAR(Y(ball), -0.5f, 0.05f);  // resting on the floor where it stands
  EXPECT_EQ(warnings(), 2);            // the new flat one warns for itself
}

}  // namespace
}  // namespace physics_test
