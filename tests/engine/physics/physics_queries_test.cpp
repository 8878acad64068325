// Queries: the collider at a point and the first collider along a ray, with layer masks.
#include <ostream>

#include "physics_support.h"

namespace physics_test {
namespace {

using engine::LayerBit;
using engine::Node;
using engine::Vec2;

// Asks the world which collider lies at a point or comes first along a ray, and checks the answers
// against three boxes the fixture places. low spans x from -1 to 1, high from 0 to 2 at a lower z,
// and zone is a trigger from 4.5 to 5.5, each on its own layer. The ray table is worked out from
// these same boxes, so moving one changes the numbers expected there.
class PhysicsQueries : public PhysicsTest {
 protected:
  PhysicsQueries() {
    low = Box("low", {0.0f, 0.0f}, {2.0f, 2.0f}, 3);
    high = Box("high", {1.0f, 0.0f}, {2.0f, 2.0f}, 4);
    high->SetPosition({1.0f, 0.0f, -1.0f});  // nearer the viewer
    zone = Box("zone", {5.0f, 0.0f}, {1.0f, 1.0f}, 5);
    zone->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    Step();
  }
  engine::Collider* Of(Node* node) { return node->GetComponent<engine::BoxCollider2D>(); }

  Node* low;
  Node* high;
  Node* zone;
};

TEST_F(PhysicsQueries, OverlapPointFindsTheNearestColliderOnTheMaskedLayers) {
  EXPECT_EQ(world.OverlapPoint({-0.5f, 0.0f}), Of(low));
  EXPECT_EQ(world.OverlapPoint({0.5f, 0.0f}), Of(high));  // both: the lowest z
  // The mask is applied before the nearest is chosen: high is nearer but on layer 4, so low is the
  // answer.
  EXPECT_EQ(world.OverlapPoint({0.5f, 0.0f}, LayerBit(3)), Of(low));
  EXPECT_EQ(world.OverlapPoint({0.5f, 0.0f}, LayerBit(7)), nullptr);
  EXPECT_EQ(world.OverlapPoint({5.0f, 0.0f}), Of(zone));  // triggers count
  EXPECT_EQ(world.OverlapPoint({9.0f, 9.0f}), nullptr);
  EXPECT_EQ(world.OverlapPoint({NAN, 0.0f}), nullptr);
  // No step runs between this and the next query, so deactivating has to take the collider out of
  // the queries at once.
  high->SetActive(false);
  EXPECT_EQ(world.OverlapPoint({0.5f, 0.0f}), Of(low));
}

// One ray and its expected result. point, normal and hitDistance are compared only when hit names
// a node. name becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct RayCase {
  const char* name;
  Vec2 origin, direction;
  float distance;
  engine::LayerMask mask;
  const char* hit;  // node name, or nullptr for none
  Vec2 point, normal;
  float hitDistance;
};

std::ostream& operator<<(std::ostream& out, const RayCase& c) {
  return out << c.name;
}

// PhysicsQueries is a plain fixture, so the parameter comes in through WithParamInterface and the
// boxes are shared with the other tests.
class PhysicsRays : public PhysicsQueries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRays, RaycastReportsTheFirstHit) {
  const RayCase& c = GetParam();
  const auto hit = world.Raycast(c.origin, c.direction, c.distance, c.mask);
  if (c.hit == nullptr) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  // An assertion that ends the test, because the lines below dereference the optional.
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->GetNode().Name(), c.hit);
  EXPECT_NEAR(hit->point.x, c.point.x, 1e-4f);
  EXPECT_NEAR(hit->point.y, c.point.y, 1e-4f);
  EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
  EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
  EXPECT_NEAR(hit->distance, c.hitDistance, 1e-4f);
}

constexpr float kFar = std::numeric_limits<float>::infinity();
constexpr engine::LayerMask kAll = engine::kAllLayers;

// FromTheLeft starts at x -5 and meets low's face at -1, so the distance is 4 and the normal
// points back at the origin. A direction of length 10 gives the same 4, so distances are world
// units and not multiples of the direction. TooShort ends 0.1 before that face. FromAbove meets
// the tops of low and high at the same height and expects low, so the lower z does not win here as
// it does for a point.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRays,
    ::testing::Values(
        RayCase{"FromTheLeft", {-5, 0}, {1, 0}, kFar, kAll, "low", {-1, 0}, {-1, 0}, 4},
        RayCase{"DirectionNeedNotBeUnit", {-5, 0}, {10, 0}, kFar, kAll, "low", {-1, 0}, {-1, 0}, 4},
        RayCase{"FromTheRightHitsTheTriggerFirst",
                {9, 0},
                {-1, 0},
                kFar,
                kAll,
                "zone",
                {5.5f, 0},
                {1, 0},
                3.5f},
        RayCase{"MaskSkipsLayers", {9, 0}, {-1, 0}, kFar, LayerBit(3), "low", {1, 0}, {1, 0}, 8},
        RayCase{"FromAbove", {0.5f, 5}, {0, -1}, kFar, kAll, "low", {0.5f, 1}, {0, 1}, 4},
        RayCase{"TooShort", {-5, 0}, {1, 0}, 3.9f, kAll, nullptr, {}, {}, 0},
        RayCase{"Misses", {-5, 3}, {1, 0}, kFar, kAll, nullptr, {}, {}, 0},
        RayCase{"ZeroDirection", {-5, 0}, {0, 0}, kFar, kAll, nullptr, {}, {}, 0},
        RayCase{"ZeroDistance", {-5, 0}, {1, 0}, 0.0f, kAll, nullptr, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, RayWithoutDirectionIsRefusedWithAWarning) {
  EXPECT_FALSE(world.Raycast({0, 0}, {0, 0}).has_value());
  EXPECT_TRUE(Logged(engine::LogLevel::kWarning, "Raycast"));
}

TEST_F(PhysicsQueries, ConcavePolygonHasNoShapeInItsNotch) {
  // An L: the upper right quarter of the 2 x 2 square is missing.
  Node* ell = scene.CreateNode("ell");
  // The polygon's points are local and OverlapPoint takes world positions: (11.5, 1.5) is local
  // (1.5, 1.5), inside the missing quarter.
  ell->SetPosition({10.0f, 0.0f, 0.0f});
  auto* polygon = ell->AddComponent<engine::PolygonCollider2D>(
      std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_TRUE(polygon->OverlapPoint({10.5f, 1.5f}));
  EXPECT_TRUE(polygon->OverlapPoint({11.5f, 0.5f}));
  EXPECT_TRUE(polygon->OverlapPoint({10.5f, 0.5f}));
  EXPECT_FALSE(polygon->OverlapPoint({11.5f, 1.5f}));
  // Clockwise points make the same shape.
  polygon->SetPoints({{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}});
  // Asked without a step in between, so SetPoints has to take effect at once.
  EXPECT_TRUE(polygon->OverlapPoint({10.5f, 1.5f}));
  EXPECT_FALSE(polygon->OverlapPoint({11.5f, 1.5f}));
}

}  // namespace
}  // namespace physics_test
