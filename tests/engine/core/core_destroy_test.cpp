// Destruction at the end of the frame: what stays during the frame, the steps called, subtrees,
// weak handles, and destruction asked for while destruction runs.
#include <string>

#include "core_support.h"
#include "engine/core/ref.h"

namespace core_test {
namespace {

using engine::Component;
using engine::Node;
using engine::Ref;

class CoreDestroy : public EngineTest {
 protected:
  // root -> doomed -> leaf, each with a LifeProbe; a Probe on "watcher" runs the frame.
  void SetUp() override {
    root = scene.CreateNode("root");
    doomed = scene.CreateNode("doomed", root);
    leaf = scene.CreateNode("leaf", doomed);
    doomedProbe = doomed->AddComponent<LifeProbe>(trace, "Doomed");
    leafProbe = leaf->AddComponent<LifeProbe>(trace, "Leaf");
    // The watcher sits outside root's tree, so it keeps running when a test destroys root.
    watcher = scene.CreateNode("watcher")->AddComponent<Probe>(trace, "W");
    eng.Frame(0.0f);
    trace.clear();
  }

  // The scene owns all of these; the fixture only points at them and frees nothing.
  Node* root = nullptr;
  Node* doomed = nullptr;
  Node* leaf = nullptr;
  LifeProbe* doomedProbe = nullptr;
  LifeProbe* leafProbe = nullptr;
  Probe* watcher = nullptr;
};

TEST_F(CoreDestroy, NodeStaysAttachedDuringTheFrameAndGoesWithItsSubtreeAtTheEnd) {
  const Ref<Node> doomedRef(doomed);
  const Ref<Node> leafRef(leaf);
  const Ref<LifeProbe> leafProbeRef(leafProbe);
  const int objectsBefore = scene.ObjectCount();
  const int nodesBefore = scene.LiveNodeCount();
  bool presentInLateUpdate = false;
  // Asking during Update leaves LateUpdate of the same frame to observe the marked but still
  // complete tree.
  watcher->onUpdate = [&](Probe&) { scene.Destroy(*doomed); };
  watcher->onLateUpdate = [&](Probe&) {
    presentInLateUpdate = doomedRef && doomed->Parent() == root && root->ChildCount() == 1 &&
                          scene.Find("leaf") == leaf && doomed->IsDestroyRequested() &&
                          leafProbe->IsActiveAndEnabled();
  };

  eng.Frame(0.0f);

  EXPECT_TRUE(presentInLateUpdate);
  EXPECT_EQ(Only(trace, "Doomed"), (Trace{"Doomed.OnDisable", "Doomed.OnDestroy"}));
  EXPECT_EQ(Only(trace, "Leaf"), (Trace{"Leaf.OnDisable", "Leaf.OnDestroy"}));
  EXPECT_FALSE(doomedRef);
  EXPECT_FALSE(leafRef);
  EXPECT_FALSE(leafProbeRef);
  EXPECT_EQ(leafRef.Get(), nullptr);
  EXPECT_EQ(root->ChildCount(), 0);
  EXPECT_EQ(scene.Find("leaf"), nullptr);
  // Two nodes and their two probes make four objects, since ObjectCount includes components while
  // LiveNodeCount does not.
  EXPECT_EQ(scene.ObjectCount(), objectsBefore - 4);
  EXPECT_EQ(scene.LiveNodeCount(), nodesBefore - 2);
}

TEST_F(CoreDestroy, InactiveNodeGetsOnDestroyWithoutOnDisable) {
  doomed->SetActive(false);
  // Deactivating has already run OnDisable on both probes. Clearing drops those entries, so an
  // OnDisable found later would be a second one.
  trace.clear();
  scene.Destroy(*doomed);

  eng.Frame(0.0f);

  EXPECT_EQ(Only(trace, "Doomed"), Trace{"Doomed.OnDestroy"});
  EXPECT_EQ(Only(trace, "Leaf"), Trace{"Leaf.OnDestroy"});
}

TEST_F(CoreDestroy, HandleToAFreedObjectStaysAbsentWhenItsSlotIsReused) {
  const Ref<Node> leafRef(leaf);
  scene.Destroy(*leaf);
  eng.Frame(0.0f);

  // The new nodes give the freed slot every chance to be taken again; the old handle must not then
  // point at the newcomer.
  for (int i = 0; i < 8; ++i) scene.CreateNode("new " + std::to_string(i));

  EXPECT_EQ(leafRef.Get(), nullptr);
}

TEST_F(CoreDestroy, DestructionAskedForInOnDestroyCompletesInTheSameFrame) {
  Node* other = scene.CreateNode("other");
  other->AddComponent<LifeProbe>(trace, "Other");
  const Ref<Node> otherRef(other);
  Node* third = scene.CreateNode("third");
  LifeProbe* thirdProbe = third->AddComponent<LifeProbe>(trace, "Third");
  const Ref<LifeProbe> thirdProbeRef(thirdProbe);
  // Builds a chain: destroying doomed takes leaf along, leaf's OnDestroy asks for other, and
  // other's OnDestroy asks for third's probe. One frame has to work through all of it.
  leafProbe->onDestroy = [&](LifeProbe&) { scene.Destroy(*other); };
  other->GetComponent<LifeProbe>()->onDestroy = [&](LifeProbe&) { scene.Destroy(*thirdProbe); };
  scene.Destroy(*doomed);

  eng.Frame(0.0f);

  EXPECT_FALSE(otherRef);
  EXPECT_FALSE(thirdProbeRef);
  // Only the probe was destroyed, so the node third remains, now without components.
  EXPECT_EQ(third->ComponentCount(), 0);
  // Other was made after SetUp cleared the trace, so its starting steps appear here too.
  EXPECT_EQ(Only(trace, "Other"), (Trace{"Other.Awake", "Other.OnEnable", "Other.Start",
                                         "Other.OnDisable", "Other.OnDestroy"}));
  EXPECT_EQ(Only(trace, "Third"), (Trace{"Third.Awake", "Third.OnEnable", "Third.Start",
                                         "Third.OnDisable", "Third.OnDestroy"}));
}

TEST_F(CoreDestroy, ComponentAloneGoesAndItsNodeStays) {
  const Ref<LifeProbe> probeRef(doomedProbe);
  Probe* stepper = doomed->AddComponent<Probe>(trace, "S");
  const Ref<Probe> stepperRef(stepper);
  // Gets the new probe's starting steps over with, so that the trace below holds only its last
  // frame.
  eng.Frame(0.0f);
  trace.clear();

  scene.Destroy(*stepper);
  scene.Destroy(*stepper);  // asking twice changes nothing
  eng.Frame(0.0f);
  // A second frame shows that the removed component is not stepped again.
  eng.Frame(0.0f);

  // Although destruction was asked for before the frame, Update and LateUpdate still run once;
  // OnDisable and OnDestroy follow at its end.
  EXPECT_EQ(Only(trace, "S."), (Trace{"S.Update", "S.LateUpdate", "S.OnDisable", "S.OnDestroy"}));
  EXPECT_FALSE(stepperRef);
  EXPECT_TRUE(probeRef);
  EXPECT_EQ(doomed->ComponentCount(), 1);
  EXPECT_EQ(doomed->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(leaf->Parent(), doomed);
  EXPECT_TRUE(Only(trace, "Doomed").empty());
}

TEST_F(CoreDestroy, NodesMadeUnderTheDyingTreeDuringItsDestructionGoWithIt) {
  // A dying component leaves an effect under its dying parent (and a component on it); both
  // must be destroyed properly rather than freed behind the frame loop's back.
  Ref<Probe> effect;
  // Both handles live outside the callback, which fills them while the tree is already being
  // destroyed.
  Ref<Probe> extra;
  leafProbe->onDestroy = [&](LifeProbe&) {
    effect = scene.CreateNode("effect", doomed)->AddComponent<Probe>(trace, "E");
    extra = doomed->AddComponent<Probe>(trace, "X");
  };
  scene.Destroy(*root);

  eng.Frame(0.0f);
  // There is no Start: the probe wakes and is enabled on creation, then is destroyed within the
  // same frame before Start is reached.
  EXPECT_EQ(Only(trace, "E."), (Trace{"E.Awake", "E.OnEnable", "E.OnDisable", "E.OnDestroy"}));
  EXPECT_EQ(Only(trace, "X."), (Trace{"X.Awake", "X.OnEnable", "X.OnDisable", "X.OnDestroy"}));
  trace.clear();
  eng.Frame(0.0f);  // nothing of the freed tree may run now

  EXPECT_FALSE(effect);
  EXPECT_FALSE(extra);
  // The watcher's two steps are the entire trace, so neither late probe ran again.
  EXPECT_EQ(trace, (Trace{"W.Update", "W.LateUpdate"}));
}

TEST_F(CoreDestroy, TemplatesCanBeDestroyed) {
  Node* tmpl = scene.CreateTemplate("template");
  // The part is created under the template and so belongs to it, which keeps its probe from
  // running even Awake.
  scene.CreateNode("part", tmpl)->AddComponent<LifeProbe>(trace, "P");
  const Ref<Node> tmplRef(tmpl);
  scene.Destroy(*tmpl);

  eng.Frame(0.0f);

  EXPECT_FALSE(tmplRef);
  EXPECT_TRUE(Only(trace, "P").empty());  // template components never run steps
}

}  // namespace
}  // namespace core_test
