// Box2D's continuous collision skipping the contacts whose shapes cannot touch within a step: the
// same worlds stepped with the skipping on and off end the same to the bit, in play-like scenes
// and where a turning body carries a shape outside the boxes of its step's two ends (where no
// skipping is allowed). Over the system's libbox2d the skipping cannot be switched on: skipped.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/physics/box2d/apart_contacts.h"

namespace apart_contacts_test {
namespace {

constexpr float kStep = 1.0f / 50.0f;

/// A world and the bodies whose ends are compared.
struct World {
  std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2{0.0f, -9.81f});
  std::vector<b2Body*> watched;
};

/// What a body ended as, compared to the bit.
struct BodyState {
  float x, y, angle, vx, vy, spin;
  bool operator==(const BodyState& other) const {
    return std::memcmp(this, &other, sizeof(BodyState)) == 0;
  }
};

b2Body* AddStatic(b2World& world, b2Vec2 at, float angle, const b2Shape& shape) {
  b2BodyDef def;
  def.position = at;
  def.angle = angle;
  b2Body* body = world.CreateBody(&def);
  body->CreateFixture(&shape, 0.0f);
  return body;
}

b2Body* AddBall(World& w, b2Vec2 at, b2Vec2 velocity, bool bullet = false) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = at;
  def.linearVelocity = velocity;
  def.bullet = bullet;
  b2Body* body = w.world->CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = 0.11f;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = 1.0f;
  fixture.restitution = 0.9f;
  fixture.friction = 0.0f;
  body->CreateFixture(&fixture);
  w.watched.push_back(body);
  return body;
}

/// A walled field of turned blocks (squares, triangles, hexagons) and fast balls among them, a
/// few of them bullets: the game's volley in miniature.
World BallsAmongTurnedBlocks() {
  World w;
  b2World& world = *w.world;
  b2PolygonShape wall;
  wall.SetAsBox(0.1f, 6.0f);
  AddStatic(world, {-3.6f, 0.0f}, 0.0f, wall);
  AddStatic(world, {3.6f, 0.0f}, 0.0f, wall);
  wall.SetAsBox(3.7f, 0.1f);
  AddStatic(world, {0.0f, 6.0f}, 0.0f, wall);
  AddStatic(world, {0.0f, -6.0f}, 0.0f, wall);
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 7; ++column) {
      const int kind = (row * 7 + column) % 3;
      b2PolygonShape block;
      if (kind == 0) {
        block.SetAsBox(0.3f, 0.3f);
      } else {
        const int sides = kind == 1 ? 3 : 6;
        b2Vec2 corners[6];
        for (int i = 0; i < sides; ++i) {
          const float a = 2.0f * b2_pi * static_cast<float>(i) / static_cast<float>(sides);
          corners[i] = {0.34f * std::cos(a), 0.34f * std::sin(a)};
        }
        block.Set(corners, sides);
      }
      AddStatic(world,
                {-3.0f + 1.0f * static_cast<float>(column), 4.5f - 1.0f * static_cast<float>(row)},
                0.37f * static_cast<float>(row * 7 + column), block);
    }
  }
  for (int i = 0; i < 40; ++i) {
    const float a = -0.3f - 0.06f * static_cast<float>(i);
    const float speed = 8.0f + 0.1f * static_cast<float>(i % 9);
    AddBall(w, {-2.9f + 0.14f * static_cast<float>(i), -4.5f},
            {speed * std::cos(a) * 0.6f, speed * -std::sin(a)}, i % 7 == 0);
  }
  return w;
}

/// A kinematic arm turning as far as Box2D lets a body turn in one step, carrying `shape` two
/// units out from its centre: between the step's two ends the shape sweeps outside both ends'
/// boxes, through a ball resting there. The ball is hit only if the time of impact is computed.
World TurningArmThroughABall(const b2Shape& shape) {
  World w;
  b2BodyDef def;
  def.type = b2_kinematicBody;
  const float turn = 0.45f * b2_pi;  // within b2_maxRotation a step
  def.angle = -0.5f * turn;
  def.angularVelocity = turn / kStep;
  b2Body* arm = w.world->CreateBody(&def);
  arm->CreateFixture(&shape, 0.0f);
  w.watched.push_back(arm);
  w.world->SetGravity({0.0f, 0.0f});
  // Two units out: the ends' boxes reach x = 1.62, the shape passes x = 2.1 halfway; the ball's
  // box starts at 1.75, near enough for the broad phase to pair them.
  AddBall(w, {1.85f, 0.0f}, {0.0f, 0.0f});
  return w;
}

World TurningArmWithABox() {
  b2PolygonShape box;
  box.SetAsBox(0.1f, 0.1f, {2.0f, 0.0f}, 0.0f);
  return TurningArmThroughABall(box);
}

World TurningArmWithACircle() {
  b2CircleShape circle;
  circle.m_p = {2.0f, 0.0f};
  circle.m_radius = 0.1f;
  return TurningArmThroughABall(circle);
}

struct ApartCase {
  const char* name;
  std::function<World()> make;
  int steps;
  bool ballIsHit;  // the last watched body, at rest at first, is set moving
};

std::ostream& operator<<(std::ostream& out, const ApartCase& c) {
  return out << c.name;
}

/// Steps the case's world with the skipping as given and returns its watched bodies' ends.
std::vector<BodyState> StepAndRead(const ApartCase& c, bool skip) {
  EXPECT_TRUE(engine::SetBox2DSkipsApartContacts(skip));
  World w = c.make();
  for (int i = 0; i < c.steps; ++i) w.world->Step(kStep, 8, 3);
  std::vector<BodyState> ends;
  for (const b2Body* body : w.watched) {
    const b2Vec2 p = body->GetPosition();
    const b2Vec2 v = body->GetLinearVelocity();
    ends.push_back({p.x, p.y, body->GetAngle(), v.x, v.y, body->GetAngularVelocity()});
  }
  return ends;
}

class Box2DApartContacts : public ::testing::TestWithParam<ApartCase> {
 protected:
  void SetUp() override {
    if (!engine::SetBox2DSkipsApartContacts(true)) {
      EXPECT_FALSE(engine::Box2DSkipsApartContacts());
      GTEST_SKIP() << "built over the system's Box2D, which computes every contact";
    }
  }
  void TearDown() override { engine::SetBox2DSkipsApartContacts(true); }
};

TEST_P(Box2DApartContacts, StepsTheSameToTheBitWithSkippingOnOrOff) {
  const ApartCase& c = GetParam();
  const std::vector<BodyState> computed = StepAndRead(c, false);
  const std::vector<BodyState> skipped = StepAndRead(c, true);
  ASSERT_EQ(computed.size(), skipped.size());
  for (size_t i = 0; i < computed.size(); ++i) {
    EXPECT_TRUE(computed[i] == skipped[i])
        << "body " << i << ": (" << computed[i].x << ", " << computed[i].y << ") computing every "
        << "contact, (" << skipped[i].x << ", " << skipped[i].y << ") skipping";
  }
  if (c.ballIsHit) {
    const BodyState& ball = computed.back();
    EXPECT_GT(std::hypot(ball.vx, ball.vy), 0.5f) << "the turning shape never reached the ball";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, Box2DApartContacts,
    ::testing::Values(ApartCase{"balls_among_turned_blocks", BallsAmongTurnedBlocks, 400, false},
                      ApartCase{"turning_arm_with_a_box", TurningArmWithABox, 1, true},
                      ApartCase{"turning_arm_with_a_circle", TurningArmWithACircle, 1, true}),
    [](const ::testing::TestParamInfo<ApartCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace apart_contacts_test
