// Pointer presses reach world colliders through the main camera, below the UI.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/physics_raycaster.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "physics_support.h"

namespace {

// Counts pointer-down events on a node while the tests push presses into the engine's input and
// run frames to see which node is told. The fixture fixes the screen size and an orthographic
// camera, so a screen point maps to a known world point. A block is first pressed and missed on
// its own, then covered by a panel that takes the press instead.
class Presses : public engine::Component, public engine::IPointerDownHandler {
 public:
  int count = 0;
  void OnPointerDown(const engine::PointerEventData&) override { ++count; }
};

class PhysicsPointer : public physics_test::PhysicsTest {
 protected:
  PhysicsPointer() {
    eng.GetScreen().SetSize(720, 1280);
    auto* camera = scene.CreateNode("camera")->AddComponent<engine::Camera>();
    // Half the view height in world units: 1280 / (2 * 6.4) = 100.
    camera->orthographicSize = 6.4f;  // 100 pixels a world unit on this screen
    camera->GetNode().SetPosition({0.0f, 0.0f, -10.0f});
    eng.Get<engine::PhysicsRaycaster>();
  }
  // Press and release go into separate frames, and the release leaves the pointer up for the next
  // call.
  void PressAt(engine::Vec2 screen) {
    eng.Get<engine::Input>().PushPointer({engine::PointerPhase::kPress, screen, 0});
    Step();
    eng.Get<engine::Input>().PushPointer({engine::PointerPhase::kRelease, screen, 0});
    Step();
  }
};

TEST_F(PhysicsPointer, PressOnAWorldColliderReachesItsNode) {
  engine::Node* block = Box("block", {1.0f, 2.0f}, {1.0f, 1.0f});
  auto* presses = block->AddComponent<Presses>();
  Step();
  // The screen centre (360, 640) is the world origin, so this is (100 / 100, 200 / 100).
  PressAt({460.0f, 840.0f});  // world (1, 2)
  EXPECT_EQ(presses->count, 1);
  PressAt({100.0f, 100.0f});  // empty world
  EXPECT_EQ(presses->count, 1);
}

TEST_F(PhysicsPointer, UserInterfaceAboveTakesThePressFirst) {
  engine::Node* block = Box("block", {0.0f, 0.0f}, {2.0f, 2.0f});
  auto* world = block->AddComponent<Presses>();
  engine::Node* canvas = scene.CreateNode("canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::Node* panel = scene.CreateNode("panel", canvas);
  panel->AddComponent<engine::RectTransform>()->sizeDelta = {100.0f, 100.0f};
  panel->AddComponent<engine::Image>();
  auto* ui = panel->AddComponent<Presses>();
  Step();
  PressAt({360.0f, 640.0f});
  EXPECT_EQ(ui->count, 1);
  EXPECT_EQ(world->count, 0);
}

}  // namespace
