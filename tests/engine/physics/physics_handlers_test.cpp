// Handlers that change the world while contacts are delivered: destroying, deactivating,
// instantiating, retyping, disabling colliders, throwing, and stepping again.
#include <stdexcept>

#include "physics_support.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::Collision;
using engine::LogLevel;
using engine::Node;

/// Two balls that land on one block in the same step.
class PhysicsHandlers : public PhysicsTest {
 protected:
  PhysicsHandlers() {
    floor = Box("floor", {0.0f, -3.5f}, {20.0f, 1.0f});
    block = Box("block", {0.0f, -0.5f}, {6.0f, 1.0f});
    left = Ball("left", {-2.0f, 1.0f});
    right = Ball("right", {2.0f, 1.0f});
    blockLog = &Listen(block);
    leftLog = &Listen(left);
    rightLog = &Listen(right);
  }

  /// Steps until the balls reach the block (both land in the same step).
  void UntilLanded() {
    for (int i = 0; i < 100 && leftLog->Enters("block") + rightLog->Enters("block") == 0; ++i)
      Step();
  }

  Node* floor;
  Node* block;
  Node* left;
  Node* right;
  ContactLog* blockLog;
  ContactLog* leftLog;
  ContactLog* rightLog;
};

TEST_F(PhysicsHandlers, BlockThatDestroysItselfHearsOnlyTheFirstHitButEveryBallIsTold) {
  int bursts = 0;
  blockLog->onEnter = [&](ContactLog& self, const Collision*, Collider&) {
    ++bursts;
    self.GetScene().Destroy(self.GetNode());
  };
  int bodiesInHandler = 0;
  leftLog->onEnter = [&](ContactLog&, const Collision*, Collider&) {
    bodiesInHandler = world.BodyCount();
  };
  UntilLanded();
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(leftLog->Enters("block"), 1);  // both balls still learn of the hit
  EXPECT_EQ(rightLog->Enters("block"), 1);
  EXPECT_EQ(bodiesInHandler, 4);    // the block stays until the end of the frame
  EXPECT_EQ(world.BodyCount(), 3);  // and then it is gone
  Step(60);
  EXPECT_LT(Y(left), -2.5f);
  EXPECT_EQ(bursts, 1);
}

TEST_F(PhysicsHandlers, DeactivatedBodyGetsNoFurtherEventsAndNoLongerCollides) {
  // The first ball to be told switches the block off; the other ball's hit of the same step is
  // dropped, and it falls on.
  int told = 0;
  auto switchOff = [&](ContactLog&, const Collision* c, Collider&) {
    ++told;
    c->node->SetActive(false);
  };
  leftLog->onEnter = switchOff;
  rightLog->onEnter = switchOff;
  UntilLanded();
  EXPECT_EQ(told, 1);
  EXPECT_LE(blockLog->Enters(), 1);  // told of the first hit only if its turn came first
  Step(60);
  EXPECT_LT(Y(left), -2.5f);
  EXPECT_LT(Y(right), -2.5f);
}

TEST_F(PhysicsHandlers, HandlerMayInstantiateBodiesThatThenLiveOnTheirOwn) {
  std::vector<Node*> copies;
  leftLog->onEnter = [&](ContactLog& self, const Collision* c, Collider&) {
    if (c->node != block || !copies.empty()) return;  // copies carry this hook too
    for (int i = 0; i < 30; ++i) {                    // enough to make every list grow
      Node* copy = self.GetScene().Instantiate(self.GetNode());
      copy->SetPosition({-9.0f + 0.6f * static_cast<float>(i), 3.0f, 0.0f});
      copies.push_back(copy);
    }
  };
  UntilLanded();
  ASSERT_EQ(copies.size(), 30u);
  EXPECT_EQ(world.BodyCount(), 4 + 30);
  Step(80);
  for (Node* copy : copies) {
    EXPECT_TRUE(Body(copy).IsSimulated());
    EXPECT_LT(Y(copy), 0.5f);  // fell onto the block or the floor
  }
}

TEST_F(PhysicsHandlers, HandlerMayChangeVelocityAndKinematicAtOnce) {
  leftLog->onEnter = [&](ContactLog&, const Collision*, Collider&) {
    Body(left).SetVelocity({0.0f, 6.0f});
  };
  rightLog->onEnter = [&](ContactLog&, const Collision*, Collider&) {
    Body(right).SetKinematic(true);
    Body(right).SetVelocity({0.0f, 0.0f});
  };
  UntilLanded();
  const float rightAt = Y(right);
  Step(10);
  EXPECT_GT(Y(left), 1.0f);  // sent back up
  EXPECT_FLOAT_EQ(Y(right), rightAt);
  EXPECT_EQ(rightLog->Stays(), 0);  // kinematic and static bodies do not touch
}

TEST_F(PhysicsHandlers, HandlerMayDisableAColliderOfTheContact) {
  blockLog->onEnter = [&](ContactLog&, const Collision* c, Collider&) {
    c->thisCollider->SetEnabled(false);  // the block's own collider leaves the world
  };
  UntilLanded();
  EXPECT_EQ(blockLog->Enters(), 1);  // the other ball's hit of the same step is dropped
  EXPECT_EQ(leftLog->Enters("block") + rightLog->Enters("block"), 1);
  EXPECT_FALSE(block->GetComponent<engine::BoxCollider2D>()->IsSimulated());
  Step(60);
  EXPECT_LT(Y(left), -2.5f);
  EXPECT_LT(Y(right), -2.5f);
}

class Thrower : public engine::Component {
 public:
  void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom in handler"); }
};

TEST_F(PhysicsHandlers, FailingHandlerIsLoggedAndTheOthersStillRun) {
  block->AddComponent<Thrower>();
  ContactLog& second = Listen(block);  // after the thrower on the same node
  UntilLanded();
  EXPECT_TRUE(Logged(LogLevel::kException, "boom in handler"));
  EXPECT_EQ(second.Enters(), 2);
  EXPECT_EQ(blockLog->Enters(), 2);
  EXPECT_EQ(leftLog->Enters("block"), 1);
  EXPECT_EQ(rightLog->Enters("block"), 1);
}

TEST_F(PhysicsHandlers, SteppingFromAHandlerIsRefused) {
  leftLog->onEnter = [&](ContactLog&, const Collision*, Collider&) { world.Step(0.02f); };
  UntilLanded();
  EXPECT_TRUE(Logged(LogLevel::kError, "Step called from a contact handler"));
  EXPECT_EQ(rightLog->Enters("block"), 1);
}

}  // namespace
}  // namespace physics_test
