// Screen adaptation: the canvas match picked for the screen's shape, and the transparent image that
// stays a touch target.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "ui/awake_transparent.h"
#include "ui/canvas_adjust_m.h"
#include "ui/engine_fixture.h"

namespace dribo {
namespace {

using testing::kFrameSeconds;

class ScreenAdapt : public testing::EngineFixture {};

TEST_F(ScreenAdapt, CanvasMatchFollowsTheScreenShape) {
  struct Case {
    const char* name;
    int width, height;
    float expectedMatch;
  };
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
    scaler->matchWidthOrHeight = 0.5f;
    node->AddComponent<CanvasAdjustM>();
    engine.Frame(kFrameSeconds);
    EXPECT_EQ(scaler->matchWidthOrHeight, c.expectedMatch);
    // Later screen changes are not followed.
    engine.GetScreen().SetSize(c.height, c.width);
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
  MakeNode("no image")->AddComponent<AwakeTransparent>();
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(image->GetColor(), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(image->Sprite(), "square");
  EXPECT_TRUE(image->raycastTarget);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo
