#include <gtest/gtest.h>

#include "engine/render/trail_renderer.h"
#include "render_support.h"

namespace render_test {
namespace {

class TrailTest : public EngineFixture {
 protected:
  TrailTest() {
    node = MakeNode("ball");
    trail = node->AddComponent<engine::TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
  }

  /// Moves the node by `step` along x every frame for `frames` frames.
  void Move(float step, int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::Vec3 p = node->LocalPosition();
      p.x += step;
      node->SetLocalPosition(p);
      engine.Frame(kFrameSeconds);
    }
  }

  engine::Node* node;
  engine::TrailRenderer* trail;
};

TEST_F(TrailTest, PointsAgeOutAfterItsTime) {
  Move(0.2f, 12);  // 0.2 s of moving
  const size_t moving = trail->Points().size();
  EXPECT_GE(moving, 11u);
  const double now = engine.GetTime().GameTime();
  for (const auto& p : trail->Points()) EXPECT_LE(now - p.born, trail->time + 1e-6);
  Move(0.0f, 24);  // 0.6 s after the first point and 0.4 s after the last: the oldest have gone
  EXPECT_LT(trail->Points().size(), moving);
  EXPECT_FALSE(trail->Points().empty());
  Move(0.0f, 8);  // past the newest one too: only a point where the node rests is left
  ASSERT_LE(trail->Points().size(), 1u);
  for (const auto& p : trail->Points()) {
    EXPECT_EQ(p.position.x, node->Position().x);
    EXPECT_LE(engine.GetTime().GameTime() - p.born, trail->time);
  }
}

TEST_F(TrailTest, KeepsAPointOnlyOnceTheNodeMovedFarEnough) {
  Move(0.03f, 10);  // 0.3 units in steps shorter than minVertexDistance
  const auto& points = trail->Points();
  ASSERT_GE(points.size(), 2u);
  EXPECT_LE(points.size(), 4u);
  for (size_t i = 1; i < points.size(); ++i) {
    EXPECT_GE(points[i].position.x - points[i - 1].position.x, trail->minVertexDistance - 1e-5f);
  }
}

TEST_F(TrailTest, GameTimeAgesIt) {
  Move(0.2f, 5);
  engine.GetTime().SetTimeScale(0.0f);
  Move(0.0f, 120);  // two real seconds with the game clock stopped
  EXPECT_EQ(trail->Points().size(), 5u);
}

TEST_F(TrailTest, StopsEmittingClearsAndStartsEmptyWhenShownAgain) {
  Move(0.2f, 5);
  trail->emitting = false;
  Move(0.2f, 5);
  EXPECT_EQ(trail->Points().size(), 5u);  // none added, the old ones still there
  trail->Clear();
  EXPECT_TRUE(trail->Points().empty());

  trail->emitting = true;
  Move(0.2f, 5);
  node->SetActive(false);
  node->SetLocalPosition({-50.0f, 0.0f, 0.0f});  // a jump while hidden
  node->SetActive(true);
  engine.Frame(kFrameSeconds);
  ASSERT_EQ(trail->Points().size(), 1u);
  EXPECT_EQ(trail->Points()[0].position.x, -50.0f);
}

TEST_F(TrailTest, NoTimeKeepsNothing) {
  trail->time = 0.0f;
  Move(0.2f, 5);
  EXPECT_TRUE(trail->Points().empty());
  trail->time = 0.24f;
  Move(0.2f, 3);
  EXPECT_EQ(trail->Points().size(), 3u);
  trail->time = 0.0f;  // switching the trail off drops what it had
  engine.Frame(kFrameSeconds);
  EXPECT_TRUE(trail->Points().empty());
}

TEST_F(TrailTest, CopiesKeepSettingsButNotPoints) {
  trail->startWidth = 0.32f;
  Move(0.2f, 4);
  engine::Node* copy = engine.GetScene().Instantiate(*node);
  auto* copied = copy->GetComponent<engine::TrailRenderer>();
  EXPECT_EQ(copied->startWidth, 0.32f);
  EXPECT_EQ(copied->time, 0.5f);
  EXPECT_TRUE(copied->Points().empty());
}

}  // namespace
}  // namespace render_test
