// Timed routines: the waits, time scale 0, the owner's end, and failures inside a routine.
#include <stdexcept>
#include <string>

#include "core_support.h"
#include "engine/core/routine.h"

namespace core_test {
namespace {

using engine::LogLevel;
using engine::Node;
using engine::Routine;
using engine::Time;

// Records the frame of every resume as "<tag> <frame>", waiting one frame each time.
Routine FrameLogger(Trace* trace, const Time* time, std::string tag, int resumes) {
  // Written before the first wait, so a logger with n resumes leaves n + 1 lines. The tag is taken
  // by value because the coroutine keeps its own copy across waits, while the trace and the clock
  // are pointers that must outlive the routine.
  trace->push_back(tag + " " + std::to_string(time->FrameCount()));
  for (int i = 0; i < resumes; ++i) {
    co_await engine::WaitFrame{};
    trace->push_back(tag + " " + std::to_string(time->FrameCount()));
  }
}

// The flag is set after the wait and nowhere else, so it tells whether the wait has ended. It must
// outlive every resume of the routine.
Routine WaitThenMark(bool* done, float seconds, bool realTime) {
  if (realTime) {
    co_await engine::WaitRealSeconds{seconds};
  } else {
    co_await engine::WaitSeconds{seconds};
  }
  *done = true;
}

// Never returns, so it stays in the routine count until something outside ends it. The counter
// grows after each wait, not at the start, and so equals the number of resumes.
Routine Forever(int* resumes) {
  for (;;) {
    co_await engine::WaitFrame{};
    ++*resumes;
  }
}

// With 0 frames it throws before it ever suspends; with 2 it throws on its second resume.
Routine FailAfterFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::WaitFrame{};
  throw std::runtime_error("routine broke");
}

class CoreRoutine : public EngineTest {
 protected:
  // The node's name is also the probe's tag, so its steps read "owner.Update" and the like. Awake
  // waits for the first frame, which lets a test set hooks on the returned probe beforehand.
  Probe* MakeOwner(const char* name = "owner") {
    return scene.CreateNode(name)->AddComponent<Probe>(trace, name);
  }
};

TEST_F(CoreRoutine, WaitFrameResumesInTheNextFramesRoutinePhase) {
  Probe* owner = MakeOwner();
  // Start runs in frame 1, so the logger writes "r 1" there and its two resumes give "r 2" and "r
  // 3".
  owner->onStart = [](Probe& p) {
    p.StartRoutine(FrameLogger(&p.GetTrace(), &p.GetEngine().GetTime(), "r", 2));
  };
  owner->onLateUpdate = [](Probe& p) {
    p.GetTrace().push_back("late " + std::to_string(p.GetEngine().GetTime().FrameCount()));
  };

  // One frame more than the routine needs, so a resume after its return would show up as an extra
  // line.
  Frames(4);

  EXPECT_EQ(Only(trace, "r "), (Trace{"r 1", "r 2", "r 3"}));
  // Resumed before the after-frame calls of its frame.
  const Trace both = [&] {
    // Keeps just two lines of frame 2 in the order they were written, so the comparison checks
    // which came first.
    Trace t;
    for (const std::string& line : trace) {
      if (line == "r 2" || line == "late 2") t.push_back(line);
    }
    return t;
  }();
  EXPECT_EQ(both, (Trace{"r 2", "late 2"}));
  EXPECT_EQ(eng.Routines().Count(), 0);  // ended by returning
}

TEST_F(CoreRoutine, RoutineStartedDuringTheFirstFramesCreationWaitsForTheNextFrame) {
  Probe* owner = MakeOwner();
  owner->onAwake = [](Probe& p) {
    p.StartRoutine(FrameLogger(&p.GetTrace(), &p.GetEngine().GetTime(), "r", 1));
  };

  // The routine starts in Awake, early in this frame, yet the same frame's routine phase must not
  // resume it. A second line here would mean that its one-frame wait had ended at once.
  eng.Frame(1.0f / 60.0f);
  EXPECT_EQ(Only(trace, "r ").size(), 1u);  // ran up to its first wait only
  eng.Frame(1.0f / 60.0f);
  EXPECT_EQ(Only(trace, "r ").size(), 2u);
}

TEST_F(CoreRoutine, WaitsFollowGameOrRealTime) {
  struct Case {
    const char* name;
    bool realTime;
    float timeScale;
    int framesBefore;  // 1/60 s frames that must not end the wait
    bool endsAfterMore;
  };
  // The wait is 0.1 s and a frame is 1/60 s. At scale 1, five frames make about 0.083 s, still
  // short. At scale 2, two frames make about 0.067 game seconds. At scale 0, 600 frames are ten
  // real seconds but no game time, so that wait never ends, while a real-time wait runs on as at
  // scale 1.
  const Case cases[] = {
      {"game seconds at scale 1", false, 1.0f, 5, true},
      {"game seconds at scale 2", false, 2.0f, 2, true},
      {"game seconds frozen at scale 0", false, 0.0f, 600, false},
      {"real seconds at scale 1", true, 1.0f, 5, true},
      {"real seconds at scale 0", true, 0.0f, 5, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    engine::Engine local;
    local.GetLog().SetEcho(false);
    Probe* owner = local.GetScene().CreateNode("owner")->AddComponent<Probe>(trace, "o");
    // A frame of no length brings the owner to life without using up any of the wait.
    local.Frame(0.0f);
    local.GetTime().SetTimeScale(test.timeScale);
    bool done = false;
    owner->StartRoutine(WaitThenMark(&done, 0.1f, test.realTime));

    for (int i = 0; i < test.framesBefore; ++i) local.Frame(1.0f / 60.0f);
    EXPECT_FALSE(done);
    // Six more frames pass the 0.1 s mark with room to spare, so float rounding in the summed
    // frame times can't decide the result.
    for (int i = 0; i < 6; ++i) local.Frame(1.0f / 60.0f);
    EXPECT_EQ(done, test.endsAfterMore);
  }
}

TEST_F(CoreRoutine, RoutineEndsWithItsOwner) {
  struct Case {
    const char* name;
    void (*end)(Probe& owner);
    int resumes;  // destroyed objects stay until the end of the frame, their routines with them
  };
  // Each routine has resumed once when `end` is called. Destruction takes effect at the end of the
  // next frame, so the routine resumes once more and reaches 2. Deactivation, of the node or of
  // its parent, ends it at once and leaves 1.
  const Case cases[] = {
      {"component destroyed", [](Probe& o) { o.GetScene().Destroy(o); }, 2},
      {"node destroyed", [](Probe& o) { o.GetScene().Destroy(o.GetNode()); }, 2},
      {"node deactivated", [](Probe& o) { o.GetNode().SetActive(false); }, 1},
      {"parent deactivated", [](Probe& o) { o.GetNode().Parent()->SetActive(false); }, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    engine::Engine local;
    local.GetLog().SetEcho(false);
    Node* parent = local.GetScene().CreateNode("parent");
    Probe* owner = local.GetScene().CreateNode("owner", parent)->AddComponent<Probe>(trace, "o");
    Probe* bystander = local.GetScene().CreateNode("other")->AddComponent<Probe>(trace, "b");
    int ownerResumes = 0;
    int otherResumes = 0;
    local.Frame(0.0f);
    owner->StartRoutine(Forever(&ownerResumes));
    bystander->StartRoutine(Forever(&otherResumes));
    local.Frame(0.0f);
    ASSERT_EQ(ownerResumes, 1);

    test.end(*owner);
    for (int i = 0; i < 3; ++i) local.Frame(0.0f);
    // Everything is switched back on to show that a routine ended by deactivation doesn't come
    // back with its owner. The null check covers the case where the child node was destroyed.
    parent->SetActive(true);
    if (Node* node = parent->Child(0)) node->SetActive(true);
    for (int i = 0; i < 3; ++i) local.Frame(0.0f);

    EXPECT_EQ(ownerResumes, test.resumes);
    // One resume before the end, three after it and three after the reactivation: the bystander
    // misses no frame.
    EXPECT_EQ(otherResumes, 7);
    EXPECT_EQ(local.Routines().Count(), 1);
  }
}

TEST_F(CoreRoutine, StopAllRoutinesEndsOnlyThatComponentsRoutines) {
  Probe* first = MakeOwner("first");
  Probe* second = MakeOwner("second");
  eng.Frame(0.0f);
  int firstResumes = 0;
  int secondResumes = 0;
  first->StartRoutine(Forever(&firstResumes));
  first->StartRoutine(Forever(&firstResumes));
  second->StartRoutine(Forever(&secondResumes));

  eng.Frame(0.0f);
  first->StopAllRoutines();
  Frames(2);

  // Both routines share this counter, so one frame adds 2, and the two frames after the stop add
  // nothing.
  EXPECT_EQ(firstResumes, 2);
  EXPECT_EQ(secondResumes, 3);
  EXPECT_EQ(eng.Routines().Count(), 1);
}

TEST_F(CoreRoutine, FailureEndsTheRoutineAndIsLoggedAsException) {
  Probe* owner = MakeOwner();
  eng.Frame(0.0f);
  int resumes = 0;
  // The exception doesn't escape from StartRoutine into the test; it ends up in the log like the
  // one thrown after a wait.
  owner->StartRoutine(FailAfterFrames(0));  // fails before its first wait
  owner->StartRoutine(FailAfterFrames(2));
  owner->StartRoutine(Forever(&resumes));

  Frames(4);

  const auto exceptions = LogTexts(LogLevel::kException);
  ASSERT_EQ(exceptions.size(), 2u);
  EXPECT_NE(exceptions[0].find("routine broke"), std::string::npos);
  EXPECT_NE(exceptions[1].find("routine broke"), std::string::npos);
  EXPECT_EQ(resumes, 4);
  EXPECT_EQ(eng.Routines().Count(), 1);
  // One frame before the routines and four after: the owner keeps updating although two of its
  // routines failed.
  EXPECT_EQ(CountOf(trace, "owner.Update"), 5);
}

}  // namespace
}  // namespace core_test
