// The frame loop: the order of its phases, components made in the middle of a frame, and failures
// thrown by steps and backends.
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "core_support.h"
#include "engine/core/routine.h"
#include "engine/tween/tween_library.h"

namespace core_test {
namespace {

using engine::LogLevel;
using engine::Node;

// Writes "routine" each time the routine phase resumes it.
engine::Routine EveryFrame(Trace* trace) {
  for (;;) {
    // The wait comes before the entry, so a routine started in frame 1 writes nothing that frame;
    // its first "routine" entry falls in frame 2.
    co_await engine::WaitFrame{};
    trace->push_back("routine");
  }
}

// The trace between the marker "frame <n>" and the next marker (or the end).
Trace FramePart(const Trace& trace, int frame) {
  // Returns an empty trace when the marker is missing. The marker itself is left out of the
  // result.
  const std::string marker = "frame " + std::to_string(frame);
  auto begin = std::find(trace.begin(), trace.end(), marker);
  if (begin == trace.end()) return {};
  ++begin;
  // The search starts past the own marker. Without the increment above, it would stop on that
  // marker at once and the part would come out empty.
  auto end = std::find_if(begin, trace.end(),
                          [](const std::string& s) { return s.starts_with("frame "); });
  return Trace(begin, end);
}

class CoreFrame : public EngineTest {
 protected:
  void UseTraceBackends() {
    eng.SetInput(std::make_unique<TraceInput>(trace));
    eng.SetPhysics(std::make_unique<TracePhysics>(trace));
    eng.SetRenderer(std::make_unique<TraceRender>(trace));
  }

  // The marker goes in before the engine runs, so FramePart can cut the shared trace into frames.
  // Entries written before the first marker belong to no part.
  void Frame(int number, float seconds) {
    trace.push_back("frame " + std::to_string(number));
    eng.Frame(seconds);
  }
};

TEST_F(CoreFrame, PhasesRunInOrderAndMidFrameComponentsJoinAtTheRightPlace) {
  UseTraceBackends();
  Node* a = scene.CreateNode("a");
  Probe* pa = a->AddComponent<Probe>(trace, "A");
  Node* d = scene.CreateNode("d");
  d->AddComponent<Probe>(trace, "D");
  // The three frames add up to 0.07 s, far short of the 1000 given here, so the tween is still
  // running in frame 3 and shows up in all three traces.
  eng.Get<engine::TweenLibrary>().Value(0.0f, 1.0f, 1000.0f,
                                        [this](float) { trace.push_back("tween"); });

  pa->onStart = [](Probe& p) { p.StartRoutine(EveryFrame(&p.GetTrace())); };
  // Frame 2: the first physics step makes B; Update makes C (created at once) and destroys D.
  Node* b = nullptr;
  // Frame 2 has two physics steps, so the null check on b keeps the second step from making
  // another B.
  pa->onFixedUpdate = [&](Probe& p) {
    if (p.GetEngine().GetTime().FrameCount() != 2 || b != nullptr) return;
    b = scene.CreateNode("b");
    b->AddComponent<Probe>(trace, "B");
  };
  bool cCreatedAtOnce = false;
  // D is destroyed while A updates, before D's own turn. The expected trace still has D.Update and
  // D.LateUpdate, because removal waits until after the draw.
  pa->onUpdate = [&](Probe& p) {
    if (p.GetEngine().GetTime().FrameCount() != 2) return;
    scene.CreateNode("c")->AddComponent<Probe>(trace, "C");
    // Checked inside the hook, right after AddComponent returns: the last two entries must already
    // be C's creation steps. The size test guards the index size() - 2.
    cCreatedAtOnce =
        trace.size() >= 2 && trace[trace.size() - 2] == "C.Awake" && trace.back() == "C.OnEnable";
    scene.Destroy(*d);
  };

  Frame(1, 0.02f);  // one physics step
  Frame(2, 0.04f);  // two physics steps
  Frame(3, 0.01f);  // none

  // clang-format off
  const Trace frame1 = {
      "A.Awake", "A.OnEnable", "D.Awake", "D.OnEnable",
      "input",
      "A.Start", "D.Start",
      "A.FixedUpdate", "D.FixedUpdate", "physics",
      "A.Update", "D.Update",
      "tween",
      "A.LateUpdate", "D.LateUpdate",
      "draw"};
  // B is made in the first physics step but gets no FixedUpdate in the second, since its Start has
  // not run yet. B.Start comes after the physics steps and before Update, so B joins Update and
  // LateUpdate in the same frame. C, made during Update, gets neither until frame 3.
  const Trace frame2 = {
      "input",
      "A.FixedUpdate", "B.Awake", "B.OnEnable", "D.FixedUpdate", "physics",
      "A.FixedUpdate", "D.FixedUpdate", "physics",
      "B.Start",
      "A.Update", "C.Awake", "C.OnEnable", "D.Update", "B.Update",
      "tween",
      "routine",
      "A.LateUpdate", "D.LateUpdate", "B.LateUpdate",
      "draw",
      "D.OnDisable", "D.OnDestroy"};
  // C.Start heads the frame, ahead of A.Update, though C was made last. At 0.01 s there is no
  // physics step, so no FixedUpdate or "physics" entry appears, and D is gone.
  const Trace frame3 = {
      "input",
      "C.Start",
      "A.Update", "B.Update", "C.Update",
      "tween",
      "routine",
      "A.LateUpdate", "B.LateUpdate", "C.LateUpdate",
      "draw"};
  // clang-format on
  EXPECT_EQ(FramePart(trace, 1), frame1);
  EXPECT_EQ(FramePart(trace, 2), frame2);
  EXPECT_EQ(FramePart(trace, 3), frame3);
  EXPECT_TRUE(cCreatedAtOnce);
}

// The second component is made while Start calls are being run, so that phase has to pick up
// newcomers until none are left. S.Start therefore lands before F.Update. A frame of 0 s keeps
// physics steps out of the trace.
TEST_F(CoreFrame, StartsOfComponentsMadeInStartRunBeforeTheSameFramesUpdate) {
  Probe* first = scene.CreateNode("first")->AddComponent<Probe>(trace, "F");
  first->onStart = [this](Probe&) { scene.CreateNode("second")->AddComponent<Probe>(trace, "S"); };

  eng.Frame(0.0f);

  EXPECT_EQ(trace, (Trace{"F.Awake", "F.OnEnable", "F.Start", "S.Awake", "S.OnEnable", "S.Start",
                          "F.Update", "S.Update", "F.LateUpdate", "S.LateUpdate"}));
}

// No input, physics or renderer is set here. FixedUpdate still runs for the 0.02 s step, so
// component steps do not depend on a physics backend.
TEST_F(CoreFrame, BackendsAreOptional) {
  scene.CreateNode("a")->AddComponent<Probe>(trace, "A");

  eng.Frame(0.02f);

  EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
                          "A.LateUpdate"}));
}

// --- failures ------------------------------------------------------------------------------------

[[noreturn]] void Fail(const char* step) {
  // The text ends with the step's name, which is what the `what` field of the failure cases is
  // matched against.
  throw std::runtime_error(std::string("boom in ") + step);
}

// The override can stay private because the engine calls it through the base class. The same holds
// for the two backends below.
class FailingInput : public engine::InputSystem {
  void Poll() override { Fail("Poll"); }
};
class FailingPhysics : public engine::PhysicsSystem {
  void Step(float) override { Fail("Step"); }
};
class FailingRender : public engine::RenderSystem {
  void Draw() override { Fail("Draw"); }
};

// One way to make a frame step throw. `arm` is a plain function pointer, so the lambdas in the
// table must capture nothing and get what they need through their arguments.
struct FailureCase {
  const char* name;
  const char* what;  // part of the exception entry
  void (*arm)(Probe& thrower, engine::Engine& engine);
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

const FailureCase kFailureCases[] = {
    {"Awake", "boom in Awake",
     [](Probe& t, engine::Engine&) { t.onAwake = [](Probe&) { Fail("Awake"); }; }},
    {"OnEnable", "boom in OnEnable",
     [](Probe& t, engine::Engine&) { t.onEnable = [](Probe&) { Fail("OnEnable"); }; }},
    {"Start", "boom in Start",
     [](Probe& t, engine::Engine&) { t.onStart = [](Probe&) { Fail("Start"); }; }},
    {"FixedUpdate", "boom in FixedUpdate",
     [](Probe& t, engine::Engine&) { t.onFixedUpdate = [](Probe&) { Fail("FixedUpdate"); }; }},
    {"Update", "boom in Update",
     [](Probe& t, engine::Engine&) { t.onUpdate = [](Probe&) { Fail("Update"); }; }},
    {"LateUpdate", "boom in LateUpdate",
     [](Probe& t, engine::Engine&) { t.onLateUpdate = [](Probe&) { Fail("LateUpdate"); }; }},
    {"OnDisable", "boom in OnDisable",
     [](Probe& t, engine::Engine&) {
       // OnDisable needs a trigger, so the node destroys itself in LateUpdate of frame 1. The hook
       // then throws during the removal at the end of that frame.
       t.onLateUpdate = [](Probe& p) { p.GetScene().Destroy(p.GetNode()); };
       t.onDisable = [](Probe&) { Fail("OnDisable"); };
     }},
    {"OnDestroy", "boom in OnDestroy",
     [](Probe& t, engine::Engine&) {
       // Same trigger as for OnDisable; here the later of the two removal steps throws.
       t.onLateUpdate = [](Probe& p) { p.GetScene().Destroy(p.GetNode()); };
       t.onDestroy = [](Probe&) { Fail("OnDestroy"); };
     }},
    {"InputPoll", "boom in Poll",
     [](Probe&, engine::Engine& e) { e.SetInput(std::make_unique<FailingInput>()); }},
    {"PhysicsStep", "boom in Step",
     [](Probe&, engine::Engine& e) { e.SetPhysics(std::make_unique<FailingPhysics>()); }},
    {"Draw", "boom in Draw",
     [](Probe&, engine::Engine& e) { e.SetRenderer(std::make_unique<FailingRender>()); }},
};

class CoreFrameFailure : public EngineTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CoreFrameFailure, IsLoggedAsExceptionAndTheFrameGoesOn) {
  Node* throwerNode = scene.CreateNode("thrower");
  Probe* thrower = throwerNode->AddComponent<Probe>(trace, "T");
  scene.CreateNode("other")->AddComponent<Probe>(trace, "O");
  // Armed before the first frame, while Awake and OnEnable are still pending, so failures in those
  // steps can be provoked too.
  GetParam().arm(*thrower, eng);

  Frames(2, 0.02f);

  EXPECT_TRUE(Logged(LogLevel::kException, GetParam().what)) << GetParam().name;
  // The component made after the thrower still gets every step of both frames.
  EXPECT_EQ(CountOf(trace, "O.Start"), 1);
  // Two frames of 0.02 s make one physics step each, hence 2. In the PhysicsStep case this also
  // shows that a throwing backend does not stop the next frame's FixedUpdate.
  EXPECT_EQ(CountOf(trace, "O.FixedUpdate"), 2);
  EXPECT_EQ(CountOf(trace, "O.Update"), 2);
  EXPECT_EQ(CountOf(trace, "O.LateUpdate"), 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, CoreFrameFailure, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           // GoogleTest builds the test name from this, so case names must be
                           // unique and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// A throw costs the component neither its LateUpdate in the same frame nor its later Updates:
// three frames give three of each and three log entries.
TEST_F(CoreFrame, FailingUpdateKeepsItsComponentForLaterFrames) {
  Probe* thrower = scene.CreateNode("thrower")->AddComponent<Probe>(trace, "T");
  thrower->onUpdate = [](Probe&) { Fail("Update"); };

  Frames(3);

  EXPECT_EQ(CountOf(trace, "T.Update"), 3);
  EXPECT_EQ(CountOf(trace, "T.LateUpdate"), 3);
  EXPECT_EQ(LogTexts(LogLevel::kException).size(), 3u);
}

TEST_F(CoreFrame, FailureOfAnyTypeIsLogged) {
  Probe* thrower = scene.CreateNode("thrower")->AddComponent<Probe>(trace, "T");
  // An int does not derive from std::exception, so a handler for that type alone would let it
  // escape from the frame.
  thrower->onUpdate = [](Probe&) { throw 7; };

  eng.Frame(0.02f);

  EXPECT_EQ(LogTexts(LogLevel::kException).size(), 1u);
  EXPECT_EQ(CountOf(trace, "T.LateUpdate"), 1);
}

}  // namespace
}  // namespace core_test
