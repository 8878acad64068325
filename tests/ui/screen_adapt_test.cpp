// Screen adaptation: the canvas match picked for the screen's shape, and the transparent image that
// stays a touch target.
#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui/auto_box_collision_size.h"
#include "ui/awake_transparent.h"
#include "ui/camera_adjust.h"
#include "ui/canvas_adjust_m.h"
#include "ui/engine_fixture.h"

namespace dribo {
namespace {

using testing::kFrameSeconds;

// Checks components that adjust a neighbour on their node to the screen or to a rectangle. The
// tests follow one pattern: set the screen size where it matters, build a node with the component
// to be adjusted and the adjuster, step a frame, then read the result. Starting values are chosen
// to differ from at least one expected result, so that an adjuster that did nothing is noticed.
// Some tests also leave out the neighbour, which must pass without an error in the log.
class ScreenAdapt : public testing::EngineFixture {};

TEST_F(ScreenAdapt, CanvasMatchFollowsTheScreenShape) {
  struct Case {
    const char* name;
    int width, height;
    float expectedMatch;
  };
  // Height over width decides. The reference gives 1280 / 720 = 1.78; the phone's 2.17 is above it
  // and gives match 0, while the tablet's 1.33 and the single pixel's 1.0 are not and give 1.
  const Case cases[] = {
      {"reference shape: equal ratios are not taller", 720, 1280, 1.0f},
      {"taller phone scales by width", 1080, 2340, 0.0f},
      {"tablet, wider than the reference", 1536, 2048, 1.0f},
      {"one pixel", 1, 1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.GetScreen().SetSize(c.width, c.height);
    engine::Node* node = MakeNode("canvas");
    auto* scaler = node->AddComponent<engine::CanvasScaler>();
    // Neither expected result is 0.5, so the check fails if CanvasAdjustM leaves the scaler alone.
    scaler->matchWidthOrHeight = 0.5f;
    node->AddComponent<CanvasAdjustM>();
    engine.Frame(kFrameSeconds);
    EXPECT_EQ(scaler->matchWidthOrHeight, c.expectedMatch);
    // Later screen changes are not followed.
    engine.GetScreen().SetSize(c.height, c.width);
    // The swapped sides tell something only in the phone case: 2340 x 1080 would now call for 1,
    // and the match must stay 0. The other shapes give 1 either way round.
    engine.Frame(kFrameSeconds);
    EXPECT_EQ(scaler->matchWidthOrHeight, c.expectedMatch);
    engine.GetScene().Destroy(*node);
  }
}

TEST_F(ScreenAdapt, CanvasAdjustWithoutScalerDoesNothing) {
  MakeNode("plain")->AddComponent<CanvasAdjustM>();
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
}

TEST_F(ScreenAdapt, TransparentImageKeepsEverythingButItsColour) {
  engine::Node* node = MakeNode("touch area");
  auto* image = node->AddComponent<engine::Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
  image->SetSprite("square");
  image->raycastTarget = true;
  node->AddComponent<AwakeTransparent>();
  // A second node without an image goes through the same frame and must not log an error.
  MakeNode("no image")->AddComponent<AwakeTransparent>();
  engine.Frame(kFrameSeconds);
  // All four channels become zero, not just the alpha.
  EXPECT_EQ(image->GetColor(), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(image->Sprite(), "square");
  EXPECT_TRUE(image->raycastTarget);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
}

TEST_F(ScreenAdapt, CamerasKeepTheFieldWidthOnTallerScreens) {
  struct Case {
    const char* name;
    int width, height;
    float orthographicSize;  // scene value 6.4
    float fieldOfView;       // scene value 40
  };
  // The scene value is multiplied by how much taller the screen is than the reference: (2340 /
  // 1080) / (1280 / 720) = 1.21875, so 6.4 becomes 7.8 and 40 becomes 48.75. The tablet's factor
  // would be 0.75 and is not applied, so the view never shrinks below the scene value in these
  // cases.
  const Case cases[] = {
      {"reference shape keeps the scene values", 720, 1280, 6.4f, 40.0f},
      {"taller phone", 1080, 2340, 7.8f, 40.0f * 1.21875f},
      {"tablet, wider than the reference", 1536, 2048, 6.4f, 40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.GetScreen().SetSize(c.width, c.height);
    engine::Node* ortho = MakeNode("ortho");
    auto* flat = ortho->AddComponent<engine::Camera>();
    flat->orthographicSize = 6.4f;
    ortho->AddComponent<CameraAdjustO>();
    engine::Node* persp = MakeNode("persp");
    auto* deep = persp->AddComponent<engine::Camera>();
    deep->orthographic = false;
    deep->fieldOfView = 40.0f;
    persp->AddComponent<CameraAdjustP>();
    engine.Frame(kFrameSeconds);
    EXPECT_FLOAT_EQ(flat->orthographicSize, c.orthographicSize);
    EXPECT_FLOAT_EQ(deep->fieldOfView, c.fieldOfView);
    engine.GetScene().Destroy(*ortho);
    engine.GetScene().Destroy(*persp);
    // Carries out both destructions before the next case adds its own cameras.
    engine.Frame(kFrameSeconds);
  }
}

TEST_F(ScreenAdapt, OrthographicFitFallsBackToTheMainCameraOrDoesNothing) {
  engine.GetScreen().SetSize(1080, 2340);
  MakeNode("no camera anywhere")->AddComponent<CameraAdjustO>();
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);

  auto* main = MakeNode("main")->AddComponent<engine::Camera>();
  main->orthographicSize = 6.4f;
  MakeNode("elsewhere")->AddComponent<CameraAdjustO>();
  engine.Frame(kFrameSeconds);
  // The factor is applied once, 6.4 x 1.21875 = 7.8. The adjuster from the first half is still in
  // the scene; had it also acted on the new camera, the size would be about 9.5.
  EXPECT_FLOAT_EQ(main->orthographicSize, 7.8f);
}

TEST_F(ScreenAdapt, BoxColliderFollowsItsRectangleWithinAFrame) {
  engine::Node* canvas = MakeNode("canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::Node* node = MakeNode("touch", canvas);
  auto* rect = node->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {300.0f, 120.0f};
  auto* box = node->AddComponent<engine::BoxCollider2D>();
  node->AddComponent<AutoBoxCollisionSize>();
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(box->Size(), (engine::Vec2{300.0f, 120.0f}));

  // Unlike the canvas match, the collider must keep following after its first frame.
  rect->sizeDelta = {200.0f, 50.0f};
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(box->Size(), (engine::Vec2{200.0f, 50.0f}));
}

}  // namespace
}  // namespace dribo
