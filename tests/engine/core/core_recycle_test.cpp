// Recycled copies: a destroyed copy of a template lends its storage to the next copy of that
// template, which must start exactly as a fresh copy, with handles to the old one left absent.
#include <stdexcept>
#include <string>
#include <vector>

#include "core_support.h"
#include "engine/core/ref.h"

namespace core_test {
namespace {

using engine::Component;
using engine::Node;
using engine::Ref;
using engine::Vec3;

// State a game component changes as it lives, and a handle into its own tree.
class Counter : public Component {
 public:
  int count = 0;
  std::string label = "fresh";
  std::vector<int> seen;
  Ref<Node> spark;

  void Update() override {
    ++count;
    seen.push_back(count);
  }
};

// Its copy fails while `failing` is set, as a copy that runs out of memory would.
class Brittle : public Component {
 public:
  static inline bool failing = false;
  Brittle() = default;
  Brittle(const Brittle& other) : Component(other) {
    if (failing) throw std::runtime_error("no copy");
  }
};

class CoreRecycle : public EngineTest {
 protected:
  // template "burst" (Counter, LifeProbe) -> "spark" (inactive, moved) and "ring".
  void SetUp() override {
    burst = scene.CreateTemplate("burst");
    burst->SetLocalPosition({1, 2, 0});
    spark = scene.CreateNode("spark", burst);
    spark->SetLocalPosition({0.5f, 0, 0});
    spark->SetActive(false);
    scene.CreateNode("ring", burst);
    counter = burst->AddComponent<Counter>();
    counter->spark = spark;
    burst->AddComponent<LifeProbe>(trace, "Burst");
    scene.BeginPlay();
  }

  // A copy, lived in for a few frames and changed everywhere a game would change it.
  Node* UsedCopy() {
    Node* copy = scene.Instantiate(*burst);
    Frames(3);
    copy->SetName("renamed");
    copy->SetLocalPosition({9, 9, 9});
    copy->SetLocalScale({3, 3, 3});
    copy->Child(0)->SetActive(true);
    copy->Child(0)->SetLocalRotation(45);
    copy->GetComponent<Counter>()->label = "used";
    return copy;
  }

  // What every copy of the template is at its creation.
  void ExpectFresh(const Node& copy) {
    EXPECT_EQ(copy.Name(), "burst");
    EXPECT_EQ(copy.LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(copy.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(copy.ActiveInHierarchy());
    ASSERT_EQ(copy.ChildCount(), 2);
    EXPECT_FALSE(copy.Child(0)->ActiveSelf());
    EXPECT_EQ(copy.Child(0)->LocalRotation(), 0.0f);
    EXPECT_EQ(copy.Child(0)->Position(), (Vec3{1.5f, 2, 0}));
    ASSERT_EQ(copy.ComponentCount(), 2);
    const auto* state = copy.GetComponent<Counter>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->count, 0);
    EXPECT_EQ(state->label, "fresh");
    EXPECT_TRUE(state->seen.empty());
    EXPECT_EQ(state->spark.Get(), copy.Child(0));  // into its own tree, not the old one's
  }

  Node* burst = nullptr;
  Node* spark = nullptr;
  Counter* counter = nullptr;
};

TEST_F(CoreRecycle, ACopyMadeInADestroyedCopysStorageStartsAsAFreshOne) {
  Node* first = UsedCopy();
  const int liveNodes = scene.LiveNodeCount();
  scene.Destroy(*first);
  Frames(1);
  EXPECT_EQ(scene.LiveNodeCount(), liveNodes - 3);
  trace.clear();

  Node* second = scene.Instantiate(*burst);

  EXPECT_EQ(second, first);  // the same storage
  EXPECT_EQ(scene.LiveNodeCount(), liveNodes);
  ExpectFresh(*second);
  EXPECT_EQ(trace, (Trace{"Burst.Awake", "Burst.OnEnable"}));
  Frames(2);
  EXPECT_EQ(second->GetComponent<Counter>()->count, 2);
  EXPECT_EQ(Only(trace, "Burst.Start").size(), 1u);
}

TEST_F(CoreRecycle, HandlesToADestroyedCopyStayAbsentWhenItsStorageIsReused) {
  Node* first = UsedCopy();
  const Ref<Node> oldNode(first);
  const Ref<Node> oldChild(first->Child(0));
  const Ref<Counter> oldCounter(first->GetComponent<Counter>());
  const int oldKey = first->GetComponent<Counter>()->Key();
  scene.Destroy(*first);
  Frames(1);

  Node* second = scene.Instantiate(*burst);
  ASSERT_EQ(second, first);

  EXPECT_EQ(oldNode.Get(), nullptr);
  EXPECT_EQ(oldChild.Get(), nullptr);
  EXPECT_EQ(oldCounter.Get(), nullptr);
  EXPECT_NE(second->GetComponent<Counter>()->Key(), oldKey);  // tweens tagged for the old one
  EXPECT_EQ(Ref<Node>(second).Get(), second);
  scene.Destroy(*second);
  Frames(1);
  EXPECT_EQ(Ref<Node>(second).Get(), nullptr);
}

TEST_F(CoreRecycle, DestroyAndCopyInOneFrameLeaveTheDyingCopyUntilTheFrameEnds) {
  Node* first = UsedCopy();
  const Ref<Node> oldNode(first);
  scene.Destroy(*first);

  Node* second = scene.Instantiate(*burst);  // nothing idle yet: new storage

  ASSERT_NE(second, first);
  EXPECT_EQ(oldNode.Get(), first);  // still there until the end of the frame
  EXPECT_EQ(first->Name(), "renamed");
  ExpectFresh(*second);
  Frames(1);
  EXPECT_EQ(oldNode.Get(), nullptr);
  EXPECT_EQ(second->GetComponent<Counter>()->count, 1);

  Node* third = scene.Instantiate(*burst);
  EXPECT_EQ(third, first);
  ExpectFresh(*third);
}

// A copy that no longer has its template's shape is freed, never reset into a copy.
TEST_F(CoreRecycle, ACopyWhoseShapeChangedIsNotReused) {
  struct Case {
    const char* name;
    void (*change)(Node& copy);
  };
  const Case cases[] = {
      {"component added", [](Node& c) { c.AddComponent<Counter>(); }},
      {"component removed", [](Node& c) { c.GetScene().Destroy(*c.GetComponent<Counter>()); }},
      {"child added", [](Node& c) { c.Child(1)->CreateChild("extra"); }},
      {"child moved out", [](Node& c) { c.Child(1)->SetParent(nullptr); }},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    Node* copy = scene.Instantiate(*burst);
    item.change(*copy);
    Frames(1);
    scene.Destroy(*copy);
    Frames(1);

    Node* next = scene.Instantiate(*burst);
    ExpectFresh(*next);
    EXPECT_EQ(next->Child(1)->ChildCount(), 0);
    scene.Destroy(*next);
    Frames(1);
  }
}

TEST_F(CoreRecycle, ACopyThatFailsInReusedStorageLeavesNothingBehind) {
  spark->AddComponent<Brittle>();
  Node* first = scene.Instantiate(*burst);
  scene.Destroy(*first);
  Frames(1);
  const int roots = scene.RootCount();
  const int liveNodes = scene.LiveNodeCount();
  const int objects = scene.ObjectCount();

  Brittle::failing = true;
  EXPECT_THROW(scene.Instantiate(*burst), std::runtime_error);
  Brittle::failing = false;

  EXPECT_EQ(scene.RootCount(), roots);
  EXPECT_EQ(scene.LiveNodeCount(), liveNodes);
  EXPECT_EQ(scene.ObjectCount(), objects);
  EXPECT_EQ(engine::detail::ActiveRefRecorder(), nullptr);
  Node* next = scene.Instantiate(*burst);
  EXPECT_EQ(next->Child(0)->ComponentCount(), 1);
  Frames(1);
}

TEST_F(CoreRecycle, CopiesKeptIdleAheadRunNothingUntilMadeAndThenStartAsFreshOnes) {
  const int roots = scene.RootCount();
  const int liveNodes = scene.LiveNodeCount();
  const int objects = scene.ObjectCount();
  trace.clear();

  scene.KeepIdleCopies(*burst, 2);
  scene.KeepIdleCopies(*burst, 1);  // two wait already

  EXPECT_EQ(scene.IdleCopyCount(*burst), 2);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(scene.RootCount(), roots);
  EXPECT_EQ(scene.LiveNodeCount(), liveNodes);
  EXPECT_EQ(scene.ObjectCount(), objects);

  Node* first = scene.Instantiate(*burst);
  Node* second = scene.Instantiate(*burst);
  EXPECT_EQ(scene.IdleCopyCount(*burst), 0);
  EXPECT_EQ(scene.LiveNodeCount(), liveNodes + 6);
  ExpectFresh(*first);
  ExpectFresh(*second);
  EXPECT_EQ(trace, (Trace{"Burst.Awake", "Burst.OnEnable", "Burst.Awake", "Burst.OnEnable"}));
  Frames(2);
  EXPECT_EQ(first->GetComponent<Counter>()->count, 2);
  EXPECT_EQ(second->GetComponent<Counter>()->count, 2);
}

TEST_F(CoreRecycle, CopiesKeptIdleBeforeTheTemplateChangedGiveWayToFreshOnes) {
  scene.KeepIdleCopies(*burst, 2);
  scene.CreateNode("smoke", burst);
  burst->AddComponent<Counter>();

  Node* copy = scene.Instantiate(*burst);

  ASSERT_EQ(copy->ChildCount(), 3);
  EXPECT_EQ(copy->Child(2)->Name(), "smoke");
  EXPECT_EQ(copy->ComponentCount(), 3);
  EXPECT_EQ(scene.IdleCopyCount(*burst), 0);
  Frames(1);
}

TEST_F(CoreRecycle, KeepingIdleCopiesTakesOnlyATemplateOfItsSceneAndAtMostSixtyFour) {
  Node* live = scene.Instantiate(*burst);
  scene.KeepIdleCopies(*live, 3);
  EXPECT_EQ(scene.IdleCopyCount(*live), 0);
  EXPECT_TRUE(Logged(engine::LogLevel::kWarning, "'burst' is not a template of this scene"));

  scene.KeepIdleCopies(*burst, -1);
  EXPECT_EQ(scene.IdleCopyCount(*burst), 0);
  scene.KeepIdleCopies(*burst, 1000);
  EXPECT_EQ(scene.IdleCopyCount(*burst), 64);
}

}  // namespace
}  // namespace core_test
