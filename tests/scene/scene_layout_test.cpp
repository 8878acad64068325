// The scene's layout on screens of several shapes, opened so or resized: the whole field stays in
// view and under the drag area, the block area on the canvas lies on the world's field, the score
// bar and the home screen's buttons stay off the field, at the top and foot of the play column,
// which the screen centres; balls on their way back are drawn on the screen and roll to
// the mount point; burst effects go.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/balls/dribo_dot.h"
#include "game/field/dribo_blocks.h"
#include "game/flow/res_dribo.h"
#include "hosts/desktop/autoplay.h"
#include "hosts/desktop/headless_game.h"
#include "scene/layout.h"
#include "scene/scene_names.h"
#include "scene_fixture.h"

namespace dribo::testing {
namespace {

namespace L = scene::layout;
constexpr float kPixel = 1.0f;  // rounding of canvas and camera to screen pixels

struct ScreenCase {
  const char* name;
  int width;
  int height;
  /// When set, the game starts on a screen of this size and is then resized to the one above.
  int openedWidth = 0;
  int openedHeight = 0;
};

class SceneLayout : public ::testing::TestWithParam<ScreenCase> {
 protected:
  SceneLayout() : game_(Settings()) {
    game_.RunFor(0.2f);
    if (GetParam().openedWidth > 0) {
      game_.Engine().GetScreen().SetSize(GetParam().width, GetParam().height);
      game_.RunFor(0.1f);
    }
  }

  desktop::HeadlessGameSettings Settings() {
    desktop::HeadlessGameSettings settings;
    const bool resized = GetParam().openedWidth > 0;
    settings.screenWidth = resized ? GetParam().openedWidth : GetParam().width;
    settings.screenHeight = resized ? GetParam().openedHeight : GetParam().height;
    settings.seed = 1;
    settings.quietLog = true;
    settings.makePlatform = [this](engine::Engine&) {
      return std::make_unique<RecordingPlatform>(calls_);
    };
    return settings;
  }

  engine::Vec2 Screen(engine::Vec2 world) { return desktop::WorldToScreen(game_.Engine(), world); }
  engine::Rect ScreenRectOf(const engine::Node& node) {
    return node.GetComponent<engine::RectTransform>()->ScreenRect();
  }
  static bool Inside(engine::Rect outer, engine::Rect inner) {
    return inner.x >= outer.x - kPixel && inner.y >= outer.y - kPixel &&
           inner.x + inner.width <= outer.x + outer.width + kPixel &&
           inner.y + inner.height <= outer.y + outer.height + kPixel;
  }

  PlatformCalls calls_;
  desktop::HeadlessGame game_;
};

TEST_P(SceneLayout, TheFieldStaysInViewUnderTheDragAreaAndClearOfTheBars) {
  const float width = static_cast<float>(GetParam().width);
  const float height = static_cast<float>(GetParam().height);
  const scene::GameNodes& nodes = game_.Scene().game;

  // At least 7.2 world units of width are in view.
  const engine::Camera& camera = *game_.Engine().Get<engine::RenderWorld>().MainCamera();
  EXPECT_LE(camera.ScreenToWorldPoint({0.0f, height * 0.5f, 10.0f}).x, -3.6f + 1e-3f);
  EXPECT_GE(camera.ScreenToWorldPoint({width, height * 0.5f, 10.0f}).x, 3.6f - 1e-3f);

  const engine::Vec2 low = Screen({-L::kFieldHalfWidth, -L::kFieldHalfHeight});
  const engine::Vec2 high = Screen({L::kFieldHalfWidth, L::kFieldHalfHeight});
  const engine::Rect field{low.x, low.y, high.x - low.x, high.y - low.y};
  EXPECT_TRUE(Inside({0.0f, 0.0f, width, height}, field));

  // The block area the field measures itself by lies on the field.
  const engine::Rect blockArea = ScreenRectOf(
      *ResDribo::Instance()->blockRect->GetNode().Parent()->FindChild(scene::kBlockRectNode));
  EXPECT_NEAR(blockArea.x, field.x, kPixel);
  EXPECT_NEAR(blockArea.y, field.y, kPixel);
  EXPECT_NEAR(blockArea.width, field.width, kPixel);
  EXPECT_NEAR(blockArea.height, field.height, kPixel);

  // Drags anywhere on the field reach the drag area; the home screen's buttons lie below it.
  EXPECT_TRUE(Inside(ScreenRectOf(*nodes.drag), field));
  for (const char* button : {scene::kSettingsButton, scene::kRankButton, scene::kHelpButton}) {
    const engine::Rect rect = ScreenRectOf(*nodes.home->FindChild(button));
    EXPECT_LE(rect.y + rect.height, field.y + kPixel) << button;
    EXPECT_GE(rect.y, -kPixel) << button;
  }

  // The score bar sits on top of the field's cage, as wide as the field's view: tall screens do
  // not part it from the cage, wide ones do not stretch it; it stays on the screen.
  const engine::Rect bar = ScreenRectOf(*nodes.table);
  EXPECT_GE(bar.y, Screen({0.0f, L::kSideWallTopY}).y);
  EXPECT_NEAR(
      bar.y,
      Screen({0.0f, L::kCameraY + L::kOrthographicSize}).y -
          L::kBarHeight * (Screen({1.0f, 0.0f}).x - Screen({0.0f, 0.0f}).x) / L::kCanvasPerWorld,
      kPixel);
  EXPECT_NEAR(bar.width, Screen({3.6f, 0.0f}).x - Screen({-3.6f, 0.0f}).x, kPixel);
  EXPECT_LE(bar.y + bar.height, height + kPixel);
}

TEST_P(SceneLayout, ThePlayColumnIsCentredAndTheHomeButtonsKeepToItsFoot) {
  const float width = static_cast<float>(GetParam().width);
  const float height = static_cast<float>(GetParam().height);
  const scene::GameNodes& nodes = game_.Scene().game;
  const float unit = Screen({1.0f, 0.0f}).x - Screen({0.0f, 0.0f}).x;  // pixels per world unit

  // The column runs from the score bar's top down 12.8 world units; what the screen has beyond it
  // is split evenly: above and below on a tall screen, at the sides on a wide one.
  const engine::Rect bar = ScreenRectOf(*nodes.table);
  const float columnTop = bar.y + bar.height;
  const float columnFoot = columnTop - L::kReferenceResolution.y / L::kCanvasPerWorld * unit;
  EXPECT_NEAR(height - columnTop, columnFoot, kPixel);
  EXPECT_GE(columnFoot, -kPixel);
  EXPECT_NEAR(Screen({0.0f, 0.0f}).x, width * 0.5f, kPixel);
  if (GetParam().width * 16 < GetParam().height * 9) {
    // Taller than the reference: the width is the column's, the bands are real.
    EXPECT_NEAR(bar.width, width, kPixel);
    EXPECT_GT(columnFoot, 10.0f * kPixel);
  } else {
    EXPECT_NEAR(columnFoot, 0.0f, kPixel);
  }

  // The home screen's buttons stand at the column's foot, as far below the field as on the
  // reference screen, whatever the screen's shape.
  for (const char* button : {scene::kSettingsButton, scene::kRankButton, scene::kHelpButton}) {
    const engine::Rect rect = ScreenRectOf(*nodes.home->FindChild(button));
    EXPECT_NEAR(rect.y + rect.height * 0.5f - columnFoot,
                L::kHomeButtonsY / L::kCanvasPerWorld * unit, kPixel)
        << button;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SceneLayout,
    ::testing::Values(ScreenCase{"Reference", 720, 1280}, ScreenCase{"Tall", 1080, 2340},
                      ScreenCase{"Phone", 1080, 1920}, ScreenCase{"Wide", 1536, 2048},
                      ScreenCase{"Small", 360, 640}, ScreenCase{"Landscape", 1600, 900},
                      ScreenCase{"ResizedTall", 1080, 2340, 720, 1280},
                      ScreenCase{"ResizedWide", 1600, 900, 720, 1280}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

using SceneRules = SceneFixture;

TEST_F(SceneRules, TheLaunchPointLiesBelowTheMountPointAndTheCageWithinReachOfTheLanes) {
  const engine::Vec3 mount = Emitter().wallTopCenter->Position();
  const engine::Vec3 launch = Emitter().ballEmit->Position();
  const ResDribo& res = *ResDribo::Instance();
  EXPECT_LE(launch.y, mount.y);
  EXPECT_GT(launch.y, Game().blocks->gameOverLine->Position().y);
  EXPECT_EQ(Game().blocks->gameOverLine->Position().y, L::kFieldHalfHeight);
  // Balls in the cage rest above the mount point and below the lane tops' stage limit.
  EXPECT_GT(L::kSideWallTopY, mount.y);
  EXPECT_LT(L::kCageWallTopY, res.LeftTop->Position().y + 2.0f);
  EXPECT_LT(L::kCageWallTopY, res.RightTop->Position().y + 2.0f);
}

TEST_F(SceneRules, ReturnedBallsSettleInTheCageAndOneWaitsAtTheLaunchPoint) {
  const float mountY = Emitter().wallTopCenter->Position().y;
  for (float aim : {3.0f, -3.0f, 0.5f, 2.0f, -1.5f}) {
    ASSERT_TRUE(PlayRound(aim));
    RunFor(5.0f);  // released into the cage, rolled down the funnel, one carried down
    int waiting = 0;
    for (int i = 0; i < nodes().balls->ChildCount(); ++i) {
      const engine::Node& ball = *nodes().balls->Child(i);
      const engine::Vec3 at = ball.Position();
      EXPECT_EQ(ball.GetComponent<DriboDot>()->status, DotStatus::CAGE);
      if (std::abs(at.x - L::kLaunchPoint.x) < 1e-3f &&
          std::abs(at.y - L::kLaunchPoint.y) < 1e-3f) {
        ++waiting;
        continue;
      }
      // At rest in the cage: above the mount point, between the walls, still.
      EXPECT_GT(at.y, mountY) << aim;
      EXPECT_LT(std::abs(at.x), L::kFieldHalfWidth) << aim;
      EXPECT_LT(ball.GetComponent<engine::Rigidbody2D>()->Velocity().Length(), 0.1f) << aim;
    }
    EXPECT_EQ(waiting, 1) << aim;
  }
}

TEST_F(SceneRules, BallsOnTheirLiftAreDrawnWithinTheScreensSidesAndTheirBodiesKeepToTheLanes) {
  // The reference screen shows the stage's width only just: the lanes run along its sides.
  const engine::Camera& camera = *engine().Get<engine::RenderWorld>().MainCamera();
  const auto width = static_cast<float>(engine().GetScreen().Width());
  const float left = camera.ScreenToWorldPoint({0.0f, 0.0f, 10.0f}).x;
  const float right = camera.ScreenToWorldPoint({width, 0.0f, 10.0f}).x;
  int lifted = 0;
  int pastTheSide = 0;  // frames of a lifted ball whose body alone would be cut by the side
  for (float aim : {2.5f, -2.5f}) {
    Drag({aim * 0.25f, -0.5f}, {aim, -2.0f});
    for (int i = 0; i < 20000 && !(Emitter().isAllBallInCage && !Emitter().isShootOperate); ++i) {
      game_.Frame();
      for (int b = 0; b < nodes().balls->ChildCount(); ++b) {
        const engine::Node& ball = *nodes().balls->Child(b);
        const auto* look = ball.GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->drawOffset.y, 0.0f);
        if (ball.GetComponent<DriboDot>()->status != DotStatus::RAISE) {
          EXPECT_EQ(look->drawOffset.x, 0.0f);
          continue;
        }
        ++lifted;
        const float x = ball.Position().x;
        const float half = look->size.x * 0.5f * std::abs(ball.LossyScale().x);
        const float drawn = x + look->drawOffset.x;
        EXPECT_GE(drawn - half, left - 1e-4f) << x;
        EXPECT_LE(drawn + half, right + 1e-4f) << x;
        if (x - half < left || x + half > right) ++pastTheSide;
      }
    }
    ASSERT_TRUE(Emitter().isAllBallInCage);
  }
  EXPECT_GT(lifted, 0);
  EXPECT_GT(pastTheSide, 0);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SceneRules, BurstEffectsRemoveThemselves) {
  Drag({0.0f, -0.5f}, {1.0f, -2.0f});  // play: the game clock runs
  const ResDribo& res = *ResDribo::Instance();
  std::vector<engine::Ref<engine::Node>> bursts;
  for (const auto& fx : {res.fxCircle, res.fxPolygon, res.fxSquare, res.fxTriangle}) {
    ASSERT_TRUE(fx);
    bursts.emplace_back(engine().GetScene().Instantiate(*fx));
  }
  RunFor(L::kBurstRemoveAfter + 0.1f);
  for (const auto& burst : bursts) EXPECT_FALSE(burst);
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo::testing
