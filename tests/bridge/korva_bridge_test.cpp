// The bridge registered by the game's scene: one per run, and the host requests of the
// application object reach its platform.
#include "bridge/korva_bridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "scene/whole_scene.h"
#include "support/recording_platform.h"

namespace dribo {
namespace {

using testing::PlatformCalls;
using testing::RecordingPlatform;

// Builds the game's scene with one bridge, adds a second bridge on another node, and checks that
// the second is destroyed while the first stays registered. The two bridges record into separate
// PlatformCalls, so the counts tell which platform a request reached. The parameter decides
// whether the second bridge is added before the first frame or after it.
constexpr float kFrame = 1.0f / 60.0f;

enum class SecondBridge { kBuiltWithTheScene, kAddedDuringPlay };

void PrintTo(SecondBridge when, std::ostream* os) {
  *os << (when == SecondBridge::kBuiltWithTheScene ? "built with the scene" : "added during play");
}

class SecondBridgeTest : public ::testing::TestWithParam<SecondBridge> {
 protected:
  SecondBridgeTest() {
    engine.GetLog().SetCapture(true);
    engine.GetLog().SetEcho(false);
  }

  // Both records are declared before the engine, so they outlive the platforms that write to them.
  PlatformCalls firstCalls;
  PlatformCalls secondCalls;
  engine::Engine engine;
};

TEST_P(SecondBridgeTest, IsDestroyedAndTheFirstStaysRegistered) {
  scene::BuiltScene built =
      scene::BuildScene(engine, std::make_unique<RecordingPlatform>(firstCalls));
  auto* first = built.bridge->GetComponent<KorvaBridge>();

  // Returns a Ref rather than the raw pointer, because the node is expected to be destroyed and a
  // Ref can still be tested afterwards.
  auto addSecond = [&] {
    engine::Node* node = engine.GetScene().CreateNode("KorvaBridgeCopy");
    node->AddComponent<KorvaBridge>(std::make_unique<RecordingPlatform>(secondCalls));
    return engine::Ref<engine::Node>(node);
  };
  engine::Ref<engine::Node> second;
  if (GetParam() == SecondBridge::kBuiltWithTheScene) second = addSecond();
  engine.Frame(kFrame);
  if (GetParam() == SecondBridge::kAddedDuringPlay) second = addSecond();
  // Gives a bridge added during play a frame in which to be removed.
  engine.Frame(kFrame);

  EXPECT_FALSE(second);
  EXPECT_EQ(KorvaBridge::Instance(), first);
  ASSERT_NE(GameApp::Instance(), nullptr);
  GameApp::Instance()->ExitGame();
  // One start and one exit, both on the first platform: the second bridge neither repeated the
  // start nor took over later requests.
  EXPECT_EQ(firstCalls.initSdk, 1);
  EXPECT_EQ(firstCalls.appGameExit, 1);
  EXPECT_EQ(secondCalls.initSdk, 0);
  EXPECT_EQ(secondCalls.appGameExit, 0);
}

INSTANTIATE_TEST_SUITE_P(When, SecondBridgeTest,
                         ::testing::Values(SecondBridge::kBuiltWithTheScene,
                                           SecondBridge::kAddedDuringPlay),
                         [](const ::testing::TestParamInfo<SecondBridge>& info) {
                           // Test names may not contain spaces, so the text of PrintTo cannot be
                           // used here.
                           return info.param == SecondBridge::kBuiltWithTheScene
                                      ? "BuiltWithTheScene"
                                      : "AddedDuringPlay";
                         });

}  // namespace
}  // namespace dribo
