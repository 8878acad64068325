// Bounciness: how high a dropped ball comes back, and material changes reaching colliders that
// already exist, their touching and nearly touching contacts included.
#include <algorithm>
#include <ostream>
#include <vector>

#include "physics_support.h"

namespace physics_test {
namespace {

using engine::MakePhysicsMaterial;
using engine::Node;

struct BounceCase {
  const char* name;
  float bounciness;
  float minReturn;  // highest point after the first bounce, as a fraction of the drop height
  float maxReturn;
};

std::ostream& operator<<(std::ostream& out, const BounceCase& c) {
  return out << c.name;
}

class PhysicsBounce : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {
 protected:
  /// Runs `steps` steps and returns, for each ball, the highest its centre gets once it has first
  /// moved upwards (0 for a ball that never does).
  std::vector<float> PeaksAfterBounce(const std::vector<Node*>& balls, int steps) {
    std::vector<float> peaks(balls.size(), 0.0f);
    std::vector<bool> bounced(balls.size(), false);
    for (int i = 0; i < steps; ++i) {
      Step();
      for (size_t b = 0; b < balls.size(); ++b) {
        bounced[b] = bounced[b] || Body(balls[b]).Velocity().y > 0.0f;
        if (bounced[b]) peaks[b] = std::max(peaks[b], Y(balls[b]));
      }
    }
    return peaks;
  }
};

TEST_P(PhysicsBounce, DroppedBallComesBackUpByItsBounciness) {
  const BounceCase& c = GetParam();
  Box("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  const float radius = 0.25f;
  const float height = 3.0f;
  Node* ball =
      Ball("ball", {0.0f, height + radius}, radius, MakePhysicsMaterial("m", c.bounciness, 0.0f));
  const float back = std::max(0.0f, PeaksAfterBounce({ball}, 150)[0] - radius) / height;
  EXPECT_GE(back, c.minReturn);
  EXPECT_LE(back, c.maxReturn);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsBounce,
                         ::testing::Values(BounceCase{"bouncy", 0.9f, 0.7f, 0.9f},
                                           BounceCase{"full", 1.0f, 0.9f, 1.05f},
                                           BounceCase{"dead", 0.0f, 0.0f, 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBounce, BouncinessChangeReachesEveryColliderSharingTheMaterial) {
  Box("floor", {0.0f, -0.5f}, {20.0f, 1.0f});
  auto material = MakePhysicsMaterial("shared", 0.0f, 0.0f);
  // The first ball starts within Box2D's contact margin of the floor: its contact is made (and
  // its restitution mixed) on the first step, before it touches.
  Node* near = Ball("near", {-3.0f, 0.25f + 0.15f}, 0.25f, material);
  Body(near).SetVelocity({0.0f, -5.0f});
  Node* far = Ball("far", {3.0f, 2.25f}, 0.25f, material);
  Step();
  material->SetBounciness(1.0f);
  const std::vector<float> peaks = PeaksAfterBounce({near, far}, 100);
  EXPECT_GT(peaks[0], 1.0f);  // came back far above where it started
  EXPECT_GT(peaks[1], 1.8f);
}

TEST_F(PhysicsBounce, SwitchingMaterialsAtRunTimeTakesTheNewBounciness) {
  Box("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  auto dead = MakePhysicsMaterial("dead", 0.0f);
  auto bouncy = MakePhysicsMaterial("bouncy", 1.0f);
  Node* ball = Ball("ball", {0.0f, 2.25f}, 0.25f, dead);
  Step(80);
  EXPECT_LT(Y(ball), 0.3f);  // lies on the floor
  ball->GetComponent<engine::CircleCollider2D>()->SetSharedMaterial(bouncy);
  ball->SetPosition({0.0f, 2.25f, 0.0f});
  EXPECT_GT(PeaksAfterBounce({ball}, 100)[0], 1.8f);
}

TEST_F(PhysicsBounce, OutOfRangeMaterialValuesAreClampedWithOneWarning) {
  Box("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
  auto wild = MakePhysicsMaterial("wild", 5.0f);
  Node* a = Ball("a", {-1.0f, 2.25f}, 0.25f, wild);
  Node* b = Ball("b", {1.0f, 2.25f}, 0.25f, wild);
  const float peak = PeaksAfterBounce({a}, 100)[0];
  EXPECT_LT(peak, 2.4f);  // bounciness 1 at most: no gain in height
  EXPECT_GT(peak, 1.8f);
  int warnings = 0;
  for (const engine::LogEntry& e : eng.GetLog().Entries())
    warnings += e.level == engine::LogLevel::kWarning && e.text.find("'wild'") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(b->GetComponent<engine::CircleCollider2D>()->IsSimulated());
}

}  // namespace
}  // namespace physics_test
