// Creation and activation steps: Awake deferred to the first frame, OnEnable / OnDisable following
// the active-in-hierarchy state and the enabled flag, and Start once, before the first Update.
#include <functional>
#include <stdexcept>
#include <string>

#include "core_support.h"

namespace core_test {
namespace {

using engine::Node;

class CoreLifecycle : public EngineTest {};

TEST_F(CoreLifecycle, SceneBuiltBeforePlayAwakesOnFirstFrameInCreationOrder) {
  Node* a = scene.CreateNode("a");
  Node* b = scene.CreateNode("b", a);
  Node* sleeping = scene.CreateNode("sleeping");
  sleeping->SetActive(false);
  Node* tmpl = scene.CreateTemplate("template");
  // The template's own component leaves no entry; the "T" entries expected below come from the
  // copy instantiated under a.
  tmpl->AddComponent<LifeProbe>(trace, "T");

  b->AddComponent<LifeProbe>(trace, "B");  // made before A's, so created before it
  a->AddComponent<LifeProbe>(trace, "A");
  sleeping->AddComponent<LifeProbe>(trace, "S");
  scene.Instantiate(*tmpl, a);  // the copy "T" comes last
  LifeProbe* off = a->AddComponent<LifeProbe>(trace, "Off");
  // Disabled before play: it still gets Awake on the first frame, but no OnEnable and no Start.
  off->SetEnabled(false);
  a->SetActive(false);  // activity changes before play call nothing
  a->SetActive(true);

  // The streamed part is evaluated only when the check fails, that is when the trace has an entry,
  // so front() is not called on an empty trace.
  EXPECT_TRUE(trace.empty()) << trace.front();
  EXPECT_FALSE(scene.IsPlaying());

  eng.Frame(0.0f);

  // Awake and OnEnable run as a pair per component, in creation order, and the Start calls follow
  // once all pairs are done. S sits on an inactive node and gets Awake alone.
  EXPECT_EQ(trace, (Trace{"B.Awake", "B.OnEnable", "A.Awake", "A.OnEnable", "S.Awake", "T.Awake",
                          "T.OnEnable", "Off.Awake",  //
                          "B.Start", "A.Start", "T.Start"}));
}

TEST_F(CoreLifecycle, ComponentAddedDuringAwakeIsCreatedAtOnce) {
  LifeProbe* first = scene.CreateNode("a")->AddComponent<LifeProbe>(trace, "A");
  // The new component is created inside A's Awake, so its Awake and OnEnable are both written
  // before A reaches its own OnEnable. That is why Added also starts before A.
  first->onAwake = [this](LifeProbe& p) { p.GetNode().AddComponent<LifeProbe>(trace, "Added"); };
  scene.CreateNode("b")->AddComponent<LifeProbe>(trace, "B");

  eng.Frame(0.0f);

  // Starts follow the order in which the components became enabled.
  EXPECT_EQ(trace, (Trace{"A.Awake", "Added.Awake", "Added.OnEnable", "A.OnEnable", "B.Awake",
                          "B.OnEnable", "Added.Start", "A.Start", "B.Start"}));
}

TEST_F(CoreLifecycle, EnableAndDisableFollowActiveInHierarchyAndEnabledFlagWithoutRepeats) {
  Node* parent = scene.CreateNode("parent");
  Node* child = scene.CreateNode("child", parent);
  LifeProbe* c = child->AddComponent<LifeProbe>(trace, "C");
  eng.Frame(0.0f);

  // Each row, in order, acts on the tree parent -> child and lists the steps "C" gets right then.
  struct Row {
    const char* what;
    std::function<void()> act;
    Trace calls;
  };
  // The outer lambda returns an action that copies the pointer and `on`. A reference to `on` would
  // dangle by the time the row runs.
  const auto parentActive = [&](bool on) { return [=] { parent->SetActive(on); }; };
  const auto childActive = [&](bool on) { return [=] { child->SetActive(on); }; };
  const auto enabled = [&](bool on) { return [=] { c->SetEnabled(on); }; };
  // Rows build on each other, so their order matters. For example, "parent on, child still off"
  // expects no call because an earlier row turned the child off; "child on" then brings the
  // OnEnable.
  const Row rows[] = {
      {"parent on again", parentActive(true), {}},
      {"parent off", parentActive(false), {"C.OnDisable"}},
      {"parent off again", parentActive(false), {}},
      {"child off under inactive parent", childActive(false), {}},
      {"parent on, child still off", parentActive(true), {}},
      {"child on", childActive(true), {"C.OnEnable"}},
      {"component disabled", enabled(false), {"C.OnDisable"}},
      {"component disabled again", enabled(false), {}},
      {"parent off while disabled", parentActive(false), {}},
      {"parent on while disabled", parentActive(true), {}},
      {"component enabled", enabled(true), {"C.OnEnable"}},
      {"component enabled again", enabled(true), {}},
      {"child off", childActive(false), {"C.OnDisable"}},
      {"child on", childActive(true), {"C.OnEnable"}},
  };
  for (const Row& row : rows) {
    // Clearing here makes `calls` hold just this row's steps, and drops the Awake and Start
    // entries of the first frame.
    trace.clear();
    row.act();
    EXPECT_EQ(trace, row.calls) << row.what;
    // Checks the query against the two states it combines, so it must agree with the calls after
    // each row, including those that call nothing.
    EXPECT_EQ(c->IsActiveAndEnabled(), child->ActiveInHierarchy() && c->Enabled()) << row.what;
  }
}

TEST_F(CoreLifecycle, StartWaitsUntilTheComponentIsFirstActiveAndEnabled) {
  struct Case {
    const char* name;
    std::function<void(Node& parent, Node& child, Probe& c)> makeIdle;
    std::function<void(Node& parent, Node& child, Probe& c)> wake;
  };
  const Case cases[] = {
      {"own node inactive", [](Node&, Node& child, Probe&) { child.SetActive(false); },
       [](Node&, Node& child, Probe&) { child.SetActive(true); }},
      {"parent inactive", [](Node& parent, Node&, Probe&) { parent.SetActive(false); },
       [](Node& parent, Node&, Probe&) { parent.SetActive(true); }},
      {"component disabled", [](Node&, Node&, Probe& c) { c.SetEnabled(false); },
       [](Node&, Node&, Probe& c) { c.SetEnabled(true); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A separate engine per case, so that each one makes its component idle before play has begun.
    engine::Engine local;
    local.GetLog().SetEcho(false);
    Trace steps;
    Node* parent = local.GetScene().CreateNode("parent");
    Node* child = local.GetScene().CreateNode("child", parent);
    Probe* c = child->AddComponent<Probe>(steps, "C");
    test.makeIdle(*parent, *child, *c);

    // Three idle frames give one Awake and nothing else: being inactive or disabled holds back
    // OnEnable, Start and the per-frame steps, but not creation.
    for (int i = 0; i < 3; ++i) local.Frame(0.0f);
    EXPECT_EQ(steps, Trace{"C.Awake"});

    steps.clear();
    test.wake(*parent, *child, *c);
    // OnEnable is called within wake itself, before the next frame runs.
    EXPECT_EQ(steps, Trace{"C.OnEnable"});  // Start waits for the frame
    local.Frame(0.0f);
    EXPECT_EQ(steps, (Trace{"C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}));
  }
}

// The first frame gives one OnEnable and one Update. Each of the three rounds turns the component
// off and on twice, once by node and once by flag: 1 + 3 * 2 = 7 OnEnable and 3 * 2 = 6 OnDisable.
// Only the second frame of a round finds it active, so Update runs 1 + 3 = 4 times.
TEST_F(CoreLifecycle, StartRunsOnlyOnce) {
  Node* node = scene.CreateNode("node");
  Probe* c = node->AddComponent<Probe>(trace, "C");
  eng.Frame(0.0f);
  for (int i = 0; i < 3; ++i) {
    node->SetActive(false);
    eng.Frame(0.0f);
    node->SetActive(true);
    c->SetEnabled(false);
    c->SetEnabled(true);
    eng.Frame(0.0f);
  }

  EXPECT_EQ(CountOf(trace, "C.Awake"), 1);
  EXPECT_EQ(CountOf(trace, "C.Start"), 1);
  EXPECT_EQ(CountOf(trace, "C.OnEnable"), 7);
  EXPECT_EQ(CountOf(trace, "C.OnDisable"), 6);
  EXPECT_EQ(CountOf(trace, "C.Update"), 4);
}

TEST_F(CoreLifecycle, DisabledAgainBeforeItsFirstFrameStartsOnlyWhenEnabledAtFrameTime) {
  // Starts play first, so the component added next gets its OnEnable at once, before it is
  // disabled again.
  eng.Frame(0.0f);
  Probe* c = scene.CreateNode("node")->AddComponent<Probe>(trace, "C");
  c->SetEnabled(false);  // queued for Start by the OnEnable, then disabled
  eng.Frame(0.0f);
  EXPECT_EQ(CountOf(trace, "C.Start"), 0);

  // The skipped Start is not lost: enabling again makes it run in the next frame, once, although
  // the component has been enabled twice by then.
  c->SetEnabled(true);
  eng.Frame(0.0f);
  EXPECT_EQ(CountOf(trace, "C.Start"), 1);
  EXPECT_EQ(CountOf(trace, "C.Update"), 1);
}

// Records focus and pause changes as "<tag> focus 0/1" and "<tag> pause 0/1".
class AppWatcher : public engine::Component {
 public:
  // Keeps a pointer to the trace, so the trace must outlive the calls made to this component.
  AppWatcher(Trace& trace, std::string tag) : trace_(&trace), tag_(std::move(tag)) {}
  void OnApplicationFocus(bool focused) override {
    trace_->push_back(tag_ + " focus " + std::to_string(focused));
    // Throws after the entry is written, so the trace shows that the call arrived even when it
    // fails.
    if (fail) throw std::runtime_error("focus broke");
  }
  void OnApplicationPause(bool paused) override {
    trace_->push_back(tag_ + " pause " + std::to_string(paused));
  }
  bool fail = false;

 private:
  Trace* trace_;
  std::string tag_;
};

TEST_F(CoreLifecycle, FocusAndPauseReachEveryActiveEnabledComponent) {
  // The failing watcher is made first, so B's entry proves that the exception does not cut the
  // round short.
  scene.CreateNode("a")->AddComponent<AppWatcher>(trace, "A")->fail = true;
  Node* sleeping = scene.CreateNode("sleeping");
  sleeping->AddComponent<AppWatcher>(trace, "Sleeping");
  sleeping->SetActive(false);
  scene.CreateNode("off")->AddComponent<AppWatcher>(trace, "Off")->SetEnabled(false);
  scene.CreateTemplate("template")->AddComponent<AppWatcher>(trace, "Template");
  scene.CreateNode("b")->AddComponent<AppWatcher>(trace, "B");
  // Begins play, so that A and B are created and enabled before the changes are sent.
  eng.Frame(0.0f);

  eng.SetFocus(false);
  eng.SetPaused(true);

  // Inactive, disabled and template watchers are left out. A is still told about the pause after
  // its focus call threw, so a failure does not drop it from later calls.
  EXPECT_EQ(trace, (Trace{"A focus 0", "B focus 0", "A pause 1", "B pause 1"}));
  EXPECT_TRUE(Logged(engine::LogLevel::kException, "focus broke"));
}

}  // namespace
}  // namespace core_test
