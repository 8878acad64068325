// Aiming: the angle-vector conversions, the guide's turn from the pointer's sideways offset and its
// length from the drag's depth, the direction read back at the release, and the arrow hint.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "game/balls/aiming_utils.h"
#include "game/balls/shoot_line.h"
#include "game/balls/tip_arrow.h"

namespace dribo {
namespace {

// Fifty frames make one second, so the half-second steps of the arrow hint fall on a whole number
// of frames, 25.
constexpr float kFrame = 0.02f;

// Only the direction counts, not the length: (-2, -2) gives 225. Angles below the x axis come out
// as 180 to 360 rather than negative, so (0, -1) is 270 and not -90.
TEST(AimUtils, DirectionOfAVectorInDegrees) {
  const struct {
    engine::Vec2 v;
    float degrees;
  } cases[] = {
      {{1.0f, 0.0f}, 0.0f},    {{0.0f, 1.0f}, 90.0f},   {{-1.0f, 0.0f}, 180.0f},
      {{0.0f, -1.0f}, 270.0f}, {{1.0f, -1.0f}, 315.0f}, {{-2.0f, -2.0f}, 225.0f},
      {{3.0f, 3.0f}, 45.0f},
  };
  for (const auto& c : cases) {
    const float d = Utils::xAxleVTD(c.v);
    EXPECT_NEAR(d, c.degrees, 1e-4f) << c.v.x << "," << c.v.y;
    EXPECT_GE(d, 0.0f);
    EXPECT_LT(d, 360.0f);
  }
}

// Angles outside one turn are accepted: -90 gives the same vector as 270, and 405 the same as 45.
TEST(AimUtils, UnitVectorOfAnAngle) {
  const struct {
    float degrees;
    engine::Vec2 v;
  } cases[] = {
      {0.0f, {1.0f, 0.0f}},    {90.0f, {0.0f, 1.0f}},   {180.0f, {-1.0f, 0.0f}},
      {270.0f, {0.0f, -1.0f}}, {-90.0f, {0.0f, -1.0f}}, {405.0f, {0.70710678f, 0.70710678f}},
  };
  for (const auto& c : cases) {
    const engine::Vec2 v = Utils::xAxleDTV(c.degrees);
    EXPECT_NEAR(v.x, c.v.x, 1e-6f) << c.degrees;
    EXPECT_NEAR(v.y, c.v.y, 1e-6f) << c.degrees;
    EXPECT_NEAR(v.Length(), 1.0f, 1e-6f);
  }
}

// One node plays both parts here: it carries the ShootLine and is also the line that gets turned
// and shown. The guide's length is read from the scale of the child node.
class Guide : public ::testing::Test {
 protected:
  Guide() {
    engine.GetLog().SetEcho(false);
    guide = engine.GetScene().CreateNode("ShootLine");
    line = guide->AddComponent<ShootLine>();
    line->line = guide;
    line->balls = guide->CreateChild("Dots");
    // The guide starts hidden, so that the aim test can see OnTouchMove switch it on.
    guide->SetActive(false);
    engine.Frame(kFrame);
  }

  /// The aim the guide shows, in [0, 360) degrees.
  float Aim() const { return std::fmod(guide->Rotation() - 90.0f + 720.0f, 360.0f); }
  float Length() const { return line->balls->LocalScale().x; }

  engine::Engine engine;
  engine::Node* guide = nullptr;
  ShootLine* line = nullptr;
};

// The aim is the angle of (x, -2 / (|x| + 0.01)). For x = 1 that is (1, -1.980), 63.206 degrees
// below the x axis, so 296.794. The 0.01 keeps x = 0 from dividing by zero, and the second part
// stays negative at any finite x, so even x = 100 stops just short of 360.
TEST_F(Guide, AimDependsOnlyOnTheSidewaysOffsetAndNeverReachesTheHorizontal) {
  const struct {
    float x;
    float aim;
  } cases[] = {
      {0.0f, 270.0f},     {1.0f, 296.7938f},    {2.0f, 333.5491f},     {3.0f, 347.5115f},
      {5.0f, 355.4352f},  {-1.0f, 243.2062f},   {-2.0f, 206.4509f},    {-3.0f, 192.4885f},
      {-5.0f, 184.5648f}, {100.0f, 359.98854f}, {-100.0f, 180.01146f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    for (float y : {2.0f, -1.0f, -6.0f}) {  // the depth changes only the length
      line->OnTouchMove({c.x, y, 0.0f});
      EXPECT_TRUE(guide->ActiveSelf());
      EXPECT_NEAR(Aim(), c.aim, 2e-3f);
      EXPECT_GT(Aim(), 180.0f);
      EXPECT_LT(Aim(), 360.0f);
      // The release reads the direction back: the unit vector of (x, -2 / (|x| + 0.01)).
      const engine::Vec2 direction = Utils::xAxleDTV(guide->Rotation() - 90.0f);
      const engine::Vec2 v{c.x, -2.0f / (std::fabs(c.x) + 0.01f)};
      EXPECT_NEAR(direction.x, v.x / v.Length(), 1e-5f);
      EXPECT_NEAR(direction.y, v.y / v.Length(), 1e-5f);
    }
  }
}

// The scale is 1 + 0.5 * (-0.2 - y), held between 1 and 3.5. At y = -1.2 it is 1 + 0.5 * 1.0 =
// 1.5, and from y = -5.2 downwards it stays at 3.5.
TEST_F(Guide, LengthGrowsHalfPerUnitBelowTheLauncherBetweenOneAndThreeAndAHalf) {
  const struct {
    float y;
    float scale;
  } cases[] = {
      {3.0f, 1.0f},  {-0.2f, 1.0f}, {-0.3f, 1.05f}, {-1.2f, 1.5f},
      {-3.2f, 2.5f}, {-5.2f, 3.5f}, {-5.3f, 3.5f},  {-40.0f, 3.5f},
  };
  for (const auto& c : cases) {
    line->OnTouchMove({1.5f, c.y, 0.0f});
    EXPECT_NEAR(Length(), c.scale, 1e-6f) << c.y;
    // Length reads x alone, so this makes sure the dots are scaled evenly on every axis.
    EXPECT_EQ(line->balls->LocalScale(), (engine::Vec3{Length(), Length(), Length()}));
  }
}

TEST_F(Guide, RotationIsTheAimModuloAFullTurnPlusAQuarter) {
  line->UpdateEmitter(-90.0f, 0.0f);  // fmod keeps the sign: -90 + 90
  // std::remainder gives the signed distance to the nearest full turn, so a rotation a hair under
  // 360 also counts as zero.
  EXPECT_NEAR(std::remainder(guide->Rotation(), 360.0f), 0.0f, 1e-4f);
  line->UpdateEmitter(630.0f, 0.0f);  // 270 + 90
  EXPECT_NEAR(std::remainder(guide->Rotation() - 360.0f, 360.0f), 0.0f, 1e-4f);
  line->HideLine();
  EXPECT_FALSE(guide->ActiveSelf());
  line->ShowLine();
  EXPECT_TRUE(guide->ActiveSelf());
}

// At each later step the arrows hand their sprite on to the next one and the first takes the next
// frame, so f0 f1 f2 becomes f1 f0 f1 and then f2 f1 f0. The first arrow wraps after f2, so the
// fourth icon is never shown.
TEST(TipArrowHint, CyclesItsFramesEveryHalfSecondOfRealTimeEvenWhileTheGameIsFrozen) {
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  engine::Node* node = engine.GetScene().CreateNode("Tip");
  auto* tip = node->AddComponent<TipArrow>();
  tip->ico = {"f0", "f1", "f2", "unused"};
  std::vector<engine::Image*> arrows;
  for (int i = 0; i < 3; ++i) {
    arrows.push_back(node->CreateChild("Arrow")->AddComponent<engine::Image>());
    tip->img.emplace_back(arrows.back());
  }
  // With game time stopped, only real time can move the hint on.
  engine.GetTime().SetTimeScale(0.0f);
  auto shown = [&] {
    std::vector<std::string> out;
    for (const engine::Image* arrow : arrows) out.push_back(arrow->Sprite());
    return out;
  };
  const std::vector<std::vector<std::string>> steps = {
      {"f0", "f1", "f2"}, {"f1", "f0", "f1"}, {"f2", "f1", "f0"}, {"f0", "f2", "f1"}};
  engine.Frame(kFrame);  // first activation
  // With the activation frame this makes 24 frames, 0.48 s, just short of the first change. Each
  // later check comes 25 frames after the last, so exactly one change lies between two checks.
  for (int frame = 1; frame < 24; ++frame) engine.Frame(kFrame);
  EXPECT_EQ(shown(), (std::vector<std::string>{"", "", ""}));  // nothing before 0.5 s
  for (const auto& step : steps) {
    for (int frame = 0; frame < 25; ++frame) engine.Frame(kFrame);
    EXPECT_EQ(shown(), step);
  }
}

}  // namespace
}  // namespace dribo
