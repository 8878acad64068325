/*
 * Checks how a camera maps between world points and screen pixels, and which camera the render
 * world picks as the main one. The mapping tests set a screen size, place a camera, and compare
 * WorldToScreenPoint and ScreenToWorldPoint with hand-worked values and with each other. Screen
 * points have their origin at the lower left, and their z is the distance in front of the camera.
 * The selection tests switch, flag, destroy and copy cameras, asking the render world again after
 * each step, so their steps depend on the order they run in.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/render/render_world.h"
#include "render_support.h"

namespace render_test {
namespace {

using engine::Vec3;

class CameraTest : public EngineFixture {};

// The orthographic size is half the height of the view in world units, and the rotation is in
// degrees, counter-clockwise.
struct ViewCase {
  int width;
  int height;
  float orthographicSize;
  Vec3 cameraPosition;
  float cameraRotation;
};

TEST_F(CameraTest, OrthographicScreenAndWorldRoundTrip) {
  const ViewCase cases[] = {
      {720, 1280, 5.0f, {0.0f, 0.0f, -10.0f}, 0.0f},
      {1080, 2340, 7.8f, {0.0f, 0.0f, -10.0f}, 0.0f},
      {1536, 2048, 6.4f, {1.5f, -2.0f, -10.0f}, 0.0f},
      {1, 1, 5.0f, {0.0f, 0.0f, -10.0f}, 0.0f},
      {360, 640, 0.5f, {-3.0f, 4.0f, -1.0f}, 30.0f},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " size "
                                      << c.orthographicSize << " turn " << c.cameraRotation);
    engine.GetScreen().SetSize(c.width, c.height);
    engine::Camera* camera = MakeCamera(c.orthographicSize);
    camera->GetNode().SetLocalPosition(c.cameraPosition);
    camera->GetNode().SetLocalRotation(c.cameraRotation);

    // The camera's position is the middle of the screen.
    const Vec3 middle = camera->WorldToScreenPoint({c.cameraPosition.x, c.cameraPosition.y, 0.0f});
    EXPECT_NEAR(middle.x, c.width * 0.5f, 1e-3f);
    EXPECT_NEAR(middle.y, c.height * 0.5f, 1e-3f);
    // The z of a screen point is the depth from the camera: a camera at z = -10 sees the plane z =
    // 0 at depth 10.
    EXPECT_NEAR(middle.z, -c.cameraPosition.z, 1e-4f);
    EXPECT_NEAR(camera->Aspect(), static_cast<float>(c.width) / c.height, 1e-6f);

    // Two opposite corners and an off-centre point at another depth, so a swapped axis or an
    // ignored depth would show.
    const Vec3 screens[] = {{0.0f, 0.0f, 10.0f},
                            {static_cast<float>(c.width), static_cast<float>(c.height), 10.0f},
                            {c.width * 0.25f, c.height * 0.8f, 3.0f}};
    for (const Vec3& s : screens) {
      const Vec3 world = camera->ScreenToWorldPoint(s);
      const Vec3 back = camera->WorldToScreenPoint(world);
      // The tolerance grows with the screen, as the rounding error of the pixel coordinates does:
      // for a width of 1080 it is about 2.2 pixels.
      EXPECT_NEAR(back.x, s.x, 2e-3f * (1.0f + c.width));
      EXPECT_NEAR(back.y, s.y, 2e-3f * (1.0f + c.height));
      EXPECT_NEAR(world.z, c.cameraPosition.z + s.z, 1e-4f);
    }
    // With a turned camera the screen's up and right no longer match the world's y and x axes, so
    // these two checks hold only without rotation.
    if (c.cameraRotation == 0.0f) {
      // The top edge of the screen is orthographicSize above the camera.
      const Vec3 top = camera->ScreenToWorldPoint({c.width * 0.5f, static_cast<float>(c.height)});
      EXPECT_NEAR(top.y - c.cameraPosition.y, c.orthographicSize, 1e-3f);
      const Vec3 right = camera->ScreenToWorldPoint({static_cast<float>(c.width), c.height * 0.5f});
      // Half the width is the size times the aspect: 720 x 1280 with size 5 gives 5 * 0.5625 =
      // 2.8125 units.
      EXPECT_NEAR(right.x - c.cameraPosition.x, c.orthographicSize * camera->Aspect(), 1e-3f);
    }
    // Removes this case's camera and runs a frame before the next case makes its own, so cameras
    // do not pile up in the scene.
    engine.GetScene().Destroy(camera->GetNode());
    engine.Frame(kFrameSeconds);
  }
}

TEST_F(CameraTest, TurnedCameraShowsTheWorldTurnedBack) {
  // 400 pixels show 2 * 2 units, so a unit is 100 pixels and the middle is (200, 200). One unit
  // away from the camera therefore lands 100 pixels from the middle.
  engine.GetScreen().SetSize(400, 400);
  engine::Camera* camera = MakeCamera(2.0f);
  camera->GetNode().SetLocalRotation(90.0f);
  // Turned a quarter counter-clockwise, a point right of the camera appears below the middle.
  const Vec3 s = camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(s.x, 200.0f, 1e-3f);
  EXPECT_NEAR(s.y, 100.0f, 1e-3f);
}

TEST_F(CameraTest, PerspectiveShrinksWithDistanceAndRoundTrips) {
  engine.GetScreen().SetSize(1080, 1920);
  engine::Camera* camera = MakeCamera();
  camera->orthographic = false;
  camera->fieldOfView = 60.0f;
  // Subtracting 540, half the screen width, leaves the offset from the middle. The camera stands
  // at z = -10, so the two points are 10 and 20 units away.
  const float near = camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f}).x - 540.0f;
  const float far = camera->WorldToScreenPoint({1.0f, 0.0f, 10.0f}).x - 540.0f;
  EXPECT_NEAR(near / far, 2.0f, 1e-3f);  // twice the distance, half the size
  // At distance d the screen's half height spans d * tan(30 degrees).
  const Vec3 top = camera->ScreenToWorldPoint({540.0f, 1920.0f, 10.0f});
  // 10 * tan(30 degrees) is about 5.77 units, half the height seen at the plane z = 0.
  EXPECT_NEAR(top.y, 10.0f * std::tan(30.0f * engine::kDegToRad), 1e-3f);
  EXPECT_NEAR(top.z, 0.0f, 1e-4f);
  const float depths[] = {0.5f, 10.0f, 250.0f};
  for (float z : depths) {
    const Vec3 world = camera->ScreenToWorldPoint({100.0f, 1700.0f, z});
    const Vec3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, 100.0f, 0.05f) << z;
    EXPECT_NEAR(back.y, 1700.0f, 0.05f) << z;
    EXPECT_NEAR(back.z, z, 1e-3f) << z;
  }
}

TEST_F(CameraTest, DegenerateSettingsGiveFiniteAnswers) {
  // A size of zero leaves a view with no height, which a plain division would turn into infinity
  // or NaN. The test asks only for finite results and does not fix their values.
  engine::Camera* camera = MakeCamera(0.0f);
  const Vec3 s = camera->WorldToScreenPoint({1.0f, 1.0f, 0.0f});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  camera->orthographic = false;
  const Vec3 atEye = camera->WorldToScreenPoint({1.0f, 1.0f, -10.0f});  // no distance at all
  EXPECT_TRUE(std::isfinite(atEye.x) && std::isfinite(atEye.y));
}

TEST_F(CameraTest, MainCameraIsTheFlaggedOneElseTheFirstActive) {
  engine::RenderWorld& world = engine.Get<engine::RenderWorld>();
  EXPECT_EQ(world.MainCamera(), nullptr);
  engine::Camera* first = MakeCamera();
  engine::Camera* second = MakeCamera();
  EXPECT_EQ(world.MainCamera(), first);
  second->isMain = true;
  EXPECT_EQ(world.MainCamera(), second);
  second->GetNode().SetActive(false);
  EXPECT_EQ(world.MainCamera(), first);
  first->SetEnabled(false);
  EXPECT_EQ(world.MainCamera(), nullptr);
  // Enabled again before it is destroyed, so that the null answer below comes from the destruction
  // and not from the disabled state. The second camera is still inactive at that point.
  first->SetEnabled(true);
  engine.GetScene().Destroy(first->GetNode());
  engine.Frame(kFrameSeconds);
  EXPECT_EQ(world.MainCamera(), nullptr);
  // Its isMain flag was never cleared, and activating the node is enough to make the camera
  // eligible again.
  second->GetNode().SetActive(true);
  EXPECT_EQ(world.MainCamera(), second);
}

// A component added to a template must stay out of the render world until Instantiate makes a live
// node from it. The copy carries the template's settings, here the size of 3.
TEST_F(CameraTest, CameraInATemplateJoinsOnlyAsACopy) {
  engine::Node* templ = engine.GetScene().CreateTemplate("camera template");
  templ->AddComponent<engine::Camera>()->orthographicSize = 3.0f;
  engine::RenderWorld& world = engine.Get<engine::RenderWorld>();
  EXPECT_EQ(world.MainCamera(), nullptr);
  engine::Node* copy = engine.GetScene().Instantiate(*templ);
  ASSERT_NE(world.MainCamera(), nullptr);
  EXPECT_EQ(world.MainCamera(), copy->GetComponent<engine::Camera>());
  EXPECT_EQ(world.MainCamera()->orthographicSize, 3.0f);
}

}  // namespace
}  // namespace render_test
