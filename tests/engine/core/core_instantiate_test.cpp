// Instantiate: deep copies of templates and live nodes, handle remapping inside the copy, creation
// steps of the copy, and components that cannot be copied.
#include <memory>
#include <stdexcept>
#include <vector>

#include "core_support.h"
#include "engine/core/ref.h"

namespace core_test {
namespace {

using engine::Component;
using engine::LogLevel;
using engine::Node;
using engine::Ref;
using engine::Vec3;

// Holds handles of every kind a game component keeps.
class Links : public Component {
 public:
  int value = 0;
  Ref<Node> node;
  Ref<Links> peer;
  Ref<Component> anyComponent;
  std::vector<Ref<Node>> nodes;
};

// Cannot be copied: it owns a resource.
class Owner : public Component {
 public:
  std::unique_ptr<int> resource = std::make_unique<int>(5);
};

// Its copy fails, as a copy that runs out of memory would.
class Fragile : public Component {
 public:
  Fragile() = default;
  Fragile(const Fragile& other) : Component(other) { throw std::runtime_error("no copy"); }
};

class CoreInstantiate : public EngineTest {
 protected:
  // template "ball" (Links, Owner, LifeProbe) -> "glow" (Links) -> "spark"; "outside" is live.
  void SetUp() override {
    outside = scene.CreateNode("outside");
    ball = scene.CreateTemplate("ball");
    ball->SetLocalPosition({1, 2, 3});
    ball->SetLocalRotation(30);
    ball->SetLocalScale({2, 2, 1});
    glow = scene.CreateNode("glow", ball);
    spark = scene.CreateNode("spark", glow);
    spark->SetActive(false);
    ballLinks = ball->AddComponent<Links>();
    owner = ball->AddComponent<Owner>();
    ball->AddComponent<LifeProbe>(trace, "Ball");
    glowLinks = glow->AddComponent<Links>();

    ballLinks->value = 7;
    ballLinks->node = glow;
    ballLinks->peer = glowLinks;
    ballLinks->anyComponent = glowLinks;
    ballLinks->nodes = {ball, glow, spark, outside, nullptr};
    glowLinks->node = outside;
    glowLinks->peer = ballLinks;
    glowLinks->anyComponent = owner;
  }

  Node* outside = nullptr;
  Node* ball = nullptr;
  Node* glow = nullptr;
  Node* spark = nullptr;
  Links* ballLinks = nullptr;
  Owner* owner = nullptr;
  Links* glowLinks = nullptr;
};

TEST_F(CoreInstantiate, CopiesTheTreeWithItsComponentsAndPointsInnerHandlesAtTheCopy) {
  Node* copy = scene.Instantiate(*ball, outside);

  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, ball);
  EXPECT_EQ(copy->Name(), "ball");
  EXPECT_EQ(copy->Parent(), outside);
  EXPECT_TRUE(copy->IsLive());
  EXPECT_EQ(copy->LocalPosition(), (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(copy->LocalRotation(), 30);
  EXPECT_EQ(copy->LocalScale(), (Vec3{2, 2, 1}));
  Node* glowCopy = copy->FindChild("glow");
  Node* sparkCopy = copy->FindChild("glow/spark");
  ASSERT_NE(glowCopy, nullptr);
  ASSERT_NE(sparkCopy, nullptr);
  EXPECT_NE(glowCopy, glow);
  EXPECT_FALSE(sparkCopy->ActiveSelf());
  EXPECT_TRUE(glowCopy->ActiveInHierarchy());

  auto* linksCopy = copy->GetComponent<Links>();
  auto* glowLinksCopy = glowCopy->GetComponent<Links>();
  ASSERT_NE(linksCopy, nullptr);
  ASSERT_NE(glowLinksCopy, nullptr);
  EXPECT_EQ(linksCopy->value, 7);
  EXPECT_EQ(linksCopy->node.Get(), glowCopy);
  EXPECT_EQ(linksCopy->peer.Get(), glowLinksCopy);
  EXPECT_EQ(linksCopy->anyComponent.Get(), glowLinksCopy);
  EXPECT_EQ(linksCopy->nodes.size(), 5u);
  EXPECT_EQ(linksCopy->nodes[0].Get(), copy);
  EXPECT_EQ(linksCopy->nodes[1].Get(), glowCopy);
  EXPECT_EQ(linksCopy->nodes[2].Get(), sparkCopy);
  EXPECT_EQ(linksCopy->nodes[3].Get(), outside);  // outside the copied tree: unchanged
  EXPECT_EQ(linksCopy->nodes[4].Get(), nullptr);
  EXPECT_EQ(glowLinksCopy->node.Get(), outside);
  EXPECT_EQ(glowLinksCopy->peer.Get(), linksCopy);

  // The template keeps its own handles.
  EXPECT_EQ(ballLinks->node.Get(), glow);
  EXPECT_EQ(ballLinks->nodes[0].Get(), ball);
  EXPECT_EQ(glowLinks->peer.Get(), ballLinks);
}

TEST_F(CoreInstantiate, NonCopyableComponentIsLeftOutWithAnErrorAndHandlesToItReadAbsent) {
  Node* copy = scene.Instantiate(*ball);

  EXPECT_EQ(copy->ComponentCount(), ball->ComponentCount() - 1);
  EXPECT_EQ(copy->GetComponent<Owner>(), nullptr);
  EXPECT_NE(copy->GetComponent<LifeProbe>(), nullptr);
  EXPECT_TRUE(Logged(LogLevel::kError, "ball"));
  // The copy has no counterpart of the left-out component, and must not reach into the template.
  auto* glowLinksCopy = copy->FindChild("glow")->GetComponent<Links>();
  EXPECT_EQ(glowLinksCopy->anyComponent.Get(), nullptr);
  EXPECT_EQ(*owner->resource, 5);
}

TEST_F(CoreInstantiate, CopyIsCreatedAndTemplateNeverRunsSteps) {
  glow->AddComponent<Probe>(trace, "Glow");  // has per-frame steps
  Frames(3, 0.02f);
  EXPECT_TRUE(trace.empty());  // template components are never created nor stepped

  scene.Instantiate(*ball);
  // Created at once during play.
  EXPECT_EQ(trace, (Trace{"Ball.Awake", "Ball.OnEnable", "Glow.Awake", "Glow.OnEnable"}));

  ball->SetActive(false);
  ball->SetActive(true);
  Frames(2, 0.02f);
  // Only the copy's components run: one Start, one of each step per frame.
  EXPECT_EQ(CountOf(trace, "Ball.Start"), 1);
  EXPECT_EQ(CountOf(trace, "Glow.Start"), 1);
  EXPECT_EQ(CountOf(trace, "Glow.FixedUpdate"), 2);
  EXPECT_EQ(CountOf(trace, "Glow.Update"), 2);
  EXPECT_EQ(CountOf(trace, "Glow.LateUpdate"), 2);
  EXPECT_EQ(CountOf(trace, "Ball.OnEnable"), 1);
}

TEST_F(CoreInstantiate, CopyIsPartOfTheActiveSceneWhenItsComponentsAwake) {
  // Awake of a copy sees what Awake of a component added to a new node sees: the node active in
  // the hierarchy, findable, and the component active and enabled.
  auto* probe = glow->AddComponent<Probe>(trace, "Glow");
  bool ready = false;
  probe->onAwake = [&](Probe& p) {
    ready = p.GetNode().ActiveInHierarchy() && p.IsActiveAndEnabled() &&
            scene.Find("glow") == &p.GetNode();
  };
  eng.Frame(0.0f);

  scene.Instantiate(*ball);

  EXPECT_TRUE(ready);
}

TEST_F(CoreInstantiate, CopyMadeBeforePlayAwakesOnTheFirstFrame) {
  scene.Instantiate(*ball);
  EXPECT_TRUE(trace.empty());

  eng.Frame(0.0f);

  EXPECT_EQ(trace, (Trace{"Ball.Awake", "Ball.OnEnable", "Ball.Start"}));
}

TEST_F(CoreInstantiate, CopyOfInactiveTemplateIsCreatedButNotEnabled) {
  eng.Frame(0.0f);
  ball->SetActive(false);

  Node* copy = scene.Instantiate(*ball);

  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(trace, Trace{"Ball.Awake"});
  copy->SetActive(true);
  EXPECT_EQ(trace, (Trace{"Ball.Awake", "Ball.OnEnable"}));
}

TEST_F(CoreInstantiate, CopyUnderInactiveParentWaitsForIt) {
  eng.Frame(0.0f);
  outside->SetActive(false);

  Node* copy = scene.Instantiate(*ball, outside);

  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_FALSE(copy->ActiveInHierarchy());
  outside->SetActive(true);
  EXPECT_TRUE(copy->FindChild("glow")->ActiveInHierarchy());
  EXPECT_EQ(trace, (Trace{"Ball.Awake", "Ball.OnEnable"}));
}

TEST_F(CoreInstantiate, CopyOfALiveNodeRemapsToo) {
  Node* live = scene.Instantiate(*ball);
  eng.Frame(0.0f);
  trace.clear();

  Node* second = scene.Instantiate(*live);

  auto* links = second->GetComponent<Links>();
  EXPECT_EQ(links->node.Get(), second->FindChild("glow"));
  EXPECT_EQ(links->nodes[0].Get(), second);
  EXPECT_EQ(links->nodes[3].Get(), outside);
  EXPECT_EQ(live->GetComponent<Links>()->node.Get(), live->FindChild("glow"));
  EXPECT_EQ(trace, (Trace{"Ball.Awake", "Ball.OnEnable"}));
  EXPECT_EQ(scene.RootCount(), 3);
}

TEST_F(CoreInstantiate, AFailedCopyLeavesNothingBehindAndHandlesAreNoLongerRecorded) {
  glow->AddComponent<Fragile>();
  const int roots = scene.RootCount();

  EXPECT_THROW(scene.Instantiate(*ball), std::runtime_error);

  EXPECT_EQ(scene.RootCount(), roots);
  EXPECT_EQ(engine::detail::ActiveRefRecorder(), nullptr);
}

TEST_F(CoreInstantiate, CopyIntoATemplateStaysATemplate) {
  Node* holder = scene.CreateTemplate("holder");

  Node* copy = scene.Instantiate(*ball, holder);
  eng.Frame(0.0f);

  EXPECT_FALSE(copy->IsLive());
  EXPECT_FALSE(copy->ActiveInHierarchy());
  EXPECT_EQ(copy->Parent(), holder);
  EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace core_test
