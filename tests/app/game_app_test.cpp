// The application object on the game's own scene: start-up, focus log line, the main-thread task
// queue, delayed tasks, the node-destroy helpers and leaving the game.
#include "app/game_app.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/tween/tween_library.h"
#include "scene/shell_scene.h"
#include "support/recording_platform.h"
#include "ui/toast_util.h"

namespace dribo {
namespace {

using testing::PlatformCalls;
using testing::RecordingPlatform;

// Builds the shell scene on a platform that records calls to the host, steps it frame by frame and
// checks what the application object did. The first frame does the start-up work, so tests run it
// before they use the object. Posted tasks, delayed tasks and node removal all take effect inside
// a later or the current frame, so results are read after a counted number of frames. The captured
// log and the call record show effects that leave no other trace.
constexpr float kFrame = 1.0f / 60.0f;

/// Runs a test-given function in its Update, so a test can act from inside a frame.
class UpdateHook final : public engine::Component {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

class GameAppTest : public ::testing::Test {
 protected:
  GameAppTest() {
    engine.GetLog().SetCapture(true);
    engine.GetLog().SetEcho(false);
    auto platform = std::make_unique<RecordingPlatform>(calls);
    // Taken before ownership moves into the shell, so a test can still set callbacks on the
    // platform; valid only while the engine's bridge keeps the platform.
    platform_ = platform.get();
    built = scene::BuildShell(engine, std::move(platform));
  }

  // Looked up afresh on each call and dereferenced unchecked, so the application node must still
  // exist.
  GameApp& App() { return *built.app->GetComponent<GameApp>(); }
  std::int64_t FrameCount() { return engine.GetTime().FrameCount(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }

  std::vector<std::string> Texts(engine::LogLevel level) {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : engine.GetLog().Entries()) {
      if (e.level == level) out.push_back(e.text);
    }
    return out;
  }

  // Members are destroyed in reverse order, so this must stay declared above the engine.
  PlatformCalls calls;  // outlives the engine, whose bridge owns the platform
  engine::Engine engine;
  scene::Shell built;
  RecordingPlatform* platform_ = nullptr;
};

// --- start-up and focus ----------------------------------------------------------------------

TEST_F(GameAppTest, FirstFrameRegistersKeepsScreenOnSizesTweensAndStartsSdkOnce) {
  Frames(1);
  EXPECT_EQ(GameApp::Instance(), &App());
  EXPECT_EQ(engine.GetScreen().SleepTimeout(), engine::Screen::kNeverSleep);
  EXPECT_EQ(engine.Get<engine::TweenLibrary>().TweenCapacity(), 500);
  EXPECT_EQ(engine.Get<engine::TweenLibrary>().SequenceCapacity(), 100);
  EXPECT_EQ(calls.initSdk, 1);

  Frames(30);
  EXPECT_EQ(calls.initSdk, 1);
  EXPECT_EQ(calls.appGameExit, 0);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
}

TEST_F(GameAppTest, FocusChangesWriteExactInfoLines) {
  Frames(1);
  // Drops the start-up lines, so the total of two below also rules out extra lines of other
  // levels.
  engine.GetLog().ClearEntries();
  engine.SetFocus(false);
  engine.SetFocus(true);
  EXPECT_EQ(Texts(engine::LogLevel::kInfo),
            (std::vector<std::string>{"OnApplicationFocus False", "OnApplicationFocus True"}));
  EXPECT_EQ(engine.GetLog().Entries().size(), 2u);
}

// --- task queue ------------------------------------------------------------------------------

TEST_F(GameAppTest, TasksPostedDuringUpdatesRunThatFrameInPostingOrder) {
  std::vector<std::pair<std::string, std::int64_t>> ran;
  auto* hook = engine.GetScene().CreateNode("Poster")->AddComponent<UpdateHook>();
  hook->onUpdate = [&] {
    // The hook is called every frame but posts in the third only. Both tasks must still see frame
    // 3, so the queue is emptied after this update and before the frame ends.
    if (FrameCount() != 3) return;
    App().Post([&] { ran.emplace_back("first", FrameCount()); });
    App().Post([&] { ran.emplace_back("second", FrameCount()); });
  };

  Frames(3);
  using Ran = std::vector<std::pair<std::string, std::int64_t>>;
  EXPECT_EQ(ran, (Ran{{"first", 3}, {"second", 3}}));
  Frames(2);
  EXPECT_EQ(ran.size(), 2u) << "a batch runs once";
}

TEST_F(GameAppTest, TaskPostedByATaskRunsOneFrameLater) {
  Frames(1);
  std::int64_t outerFrame = -1;
  std::int64_t innerFrame = -1;
  // Posted between frames, the outer task runs in frame 2. The inner one is posted while that
  // batch runs and waits for frame 3, so a task that keeps posting itself runs once a frame
  // instead of holding one frame forever.
  App().Post([&] {
    outerFrame = FrameCount();
    App().Post([&] { innerFrame = FrameCount(); });
  });

  Frames(1);
  EXPECT_EQ(outerFrame, 2);
  EXPECT_EQ(innerFrame, -1);
  Frames(1);
  EXPECT_EQ(innerFrame, 3);
}

TEST_F(GameAppTest, FailingTasksAreLoggedAndTheRestOfTheBatchRuns) {
  Frames(1);
  std::vector<int> ran;
  App().Post([&] { ran.push_back(1); });
  App().Post([] { throw std::runtime_error("task boom"); });
  App().Post(GameAppBase::Task{});  // absent task
  App().Post([] { throw 42; });     // not a std::exception
  App().Post([&] { ran.push_back(2); });
  engine.GetLog().ClearEntries();

  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  const std::vector<std::string> failures = Texts(engine::LogLevel::kException);
  // One entry each for the runtime_error, the empty task and the thrown int, in posting order,
  // which puts the runtime_error at index 0.
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_NE(failures[0].find("task boom"), std::string::npos) << failures[0];

  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "failed tasks are not retried";
  EXPECT_EQ(Texts(engine::LogLevel::kException).size(), 3u);
}

TEST_F(GameAppTest, TasksPostedFromAnotherThreadRunOnTheMainThreadInOrder) {
  Frames(1);
  constexpr int kTasks = 2000;
  const std::thread::id mainThread = std::this_thread::get_id();
  // Needs no lock: only the tasks append to it, and they are expected to run inside Frames on the
  // main thread.
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::atomic<bool> done{false};

  std::thread poster([&] {
    for (int i = 0; i < kTasks; ++i) {
      // The index is copied because the loop has usually moved on when the task runs; the vectors
      // are shared by reference.
      App().Post([&, i] {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
    }
    // Set after the last post, so once the main thread sees it, every task has been queued.
    done = true;
  });
  while (!done) Frames(1);  // frames run while the other thread posts
  poster.join();
  // Picks up tasks posted after the loop's last frame had taken its batch.
  Frames(1);

  ASSERT_EQ(order.size(), static_cast<size_t>(kTasks));
  for (int i = 0; i < kTasks; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  for (const std::thread::id& id : threads) EXPECT_EQ(id, mainThread);
}

// --- delayed tasks ---------------------------------------------------------------------------

struct DelayCase {
  const char* name;
  bool update;      // true: real time
  float timeScale;  // during the wait
  float notBefore;  // real seconds after which it has not run yet
  float ranBy;      // real seconds by which it has run
};

void PrintTo(const DelayCase& c, std::ostream* os) {
  *os << c.name;
}

class PostDelayedTest : public GameAppTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(PostDelayedTest, RunsOnceAfterTheDelayOnItsClock) {
  const DelayCase& c = GetParam();
  Frames(1);
  engine.GetTime().SetTimeScale(c.timeScale);
  int runs = 0;
  App().PostDelayed(
      0.25f, [&] { ++runs; }, c.update);

  float elapsed = 0.0f;
  // Stops before the frame that would carry elapsed past notBefore, so the check for zero runs is
  // made while the delay must still be open.
  while (elapsed + kFrame <= c.notBefore) {
    Frames(1);
    elapsed += kFrame;
  }
  EXPECT_EQ(runs, 0) << "after " << elapsed << " s";
  while (elapsed < c.ranBy) {
    Frames(1);
    elapsed += kFrame;
  }
  EXPECT_EQ(runs, 1) << "after " << elapsed << " s";
  Frames(60);
  EXPECT_EQ(runs, 1);
}

// The delay is 0.25 s in each case. On game time at double speed it ends after 0.125 real seconds,
// between the bounds 0.1 and 0.17. On real time the scale must not matter: at double speed a wait
// on the wrong clock would end at 0.125 s, before the 0.2 bound, and while frozen it would never
// end.
INSTANTIATE_TEST_SUITE_P(
    Clocks, PostDelayedTest,
    ::testing::Values(DelayCase{"GameTimeAtNormalSpeed", false, 1.0f, 0.2f, 0.3f},
                      DelayCase{"GameTimeAtDoubleSpeed", false, 2.0f, 0.1f, 0.17f},
                      DelayCase{"RealTimeWhileFrozen", true, 0.0f, 0.2f, 0.3f},
                      DelayCase{"RealTimeAtDoubleSpeed", true, 2.0f, 0.2f, 0.3f}),
    [](const ::testing::TestParamInfo<DelayCase>& info) { return info.param.name; });

TEST_F(GameAppTest, DelayOnGameTimeStandsStillWhileFrozenAndRunsAfterResuming) {
  Frames(1);
  engine.GetTime().SetTimeScale(0.0f);
  int runs = 0;
  App().PostDelayed(0.25f, [&] { ++runs; });

  Frames(120);  // two seconds of real time, none of game time
  EXPECT_EQ(runs, 0);

  engine.GetTime().SetTimeScale(1.0f);
  Frames(12);  // 0.2 s: frozen time did not count towards the delay
  EXPECT_EQ(runs, 0);
  // Eighteen frames since resuming make 0.3 s, past the 0.25 s delay.
  Frames(6);
  EXPECT_EQ(runs, 1);
}

// --- destroy helpers -------------------------------------------------------------------------

class Marker final : public engine::Component {};

// Selects the overload of Destroy under test; given a component, it still has to remove that
// component's whole node.
enum class DestroyForm { kComponent, kNode };

void PrintTo(DestroyForm form, std::ostream* os) {
  *os << (form == DestroyForm::kComponent ? "component" : "node");
}

class GameAppDestroyTest : public GameAppTest, public ::testing::WithParamInterface<DestroyForm> {};

TEST_P(GameAppDestroyTest, DetachesAtOnceAndFreesTheWholeNodeAtTheEndOfTheFrame) {
  Frames(1);
  engine::Scene& scene = engine.GetScene();
  engine::Node* parent = scene.CreateNode("Parent");
  // Offset and scale make local and world position differ: the target at local (1, 2, 3) stands at
  // (12, 4, 6) in the world. A detach that kept the local values would move it to (1, 2, 3).
  parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
  parent->SetLocalScale({2.0f, 2.0f, 2.0f});
  engine::Node* before = scene.CreateNode("Before", parent);
  engine::Node* target = scene.CreateNode("Target", parent);
  engine::Node* after = scene.CreateNode("After", parent);
  target->SetLocalPosition({1.0f, 2.0f, 3.0f});
  auto* marker = target->AddComponent<Marker>();
  // These references turn false once their object is freed, which the plain pointers cannot show
  // after the next frame.
  engine::Ref<engine::Node> targetRef(target);
  engine::Ref<engine::Node> grandchild(scene.CreateNode("Grandchild", target));
  engine::Ref<Marker> markerRef(marker);
  const engine::Vec3 world = target->Position();

  if (GetParam() == DestroyForm::kComponent) {
    GameApp::Destroy(*marker);
  } else {
    GameApp::Destroy(*target);
  }

  EXPECT_EQ(parent->ChildCount(), 2);
  EXPECT_EQ(parent->Child(0), before);
  EXPECT_EQ(parent->Child(1), after);
  // The node must still be alive here, because the lines below read it through the plain pointer.
  ASSERT_TRUE(targetRef);
  EXPECT_EQ(target->Parent(), nullptr);
  EXPECT_TRUE(target->IsDestroyRequested());
  EXPECT_NEAR(target->Position().x, world.x, 1e-4f);
  EXPECT_NEAR(target->Position().y, world.y, 1e-4f);
  EXPECT_NEAR(target->Position().z, world.z, 1e-4f);

  Frames(1);
  EXPECT_FALSE(targetRef);
  EXPECT_FALSE(grandchild);
  EXPECT_FALSE(markerRef);
  EXPECT_EQ(parent->ChildCount(), 2);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, GameAppDestroyTest,
                         ::testing::Values(DestroyForm::kComponent, DestroyForm::kNode),
                         [](const ::testing::TestParamInfo<DestroyForm>& info) {
                           return info.param == DestroyForm::kComponent ? "Component" : "Node";
                         });

// --- leaving the game ------------------------------------------------------------------------

TEST_F(GameAppTest, ExitGameCancelsTheShownToastBeforeAskingTheHost) {
  Frames(1);
  engine::Node* toastNode = engine.GetScene().CreateNode("Toast");
  ToastUtil::current() = toastNode->AddComponent<UIToast>();
  engine::Ref<engine::Node> toastRef(toastNode);
  bool toastCancelledFirst = false;
  // Runs inside the host call, the moment that shows the order; after ExitGame returns, both steps
  // are done and the order can no longer be told.
  platform_->onAppGameExit = [&] {
    toastCancelledFirst = toastRef && toastRef->IsDestroyRequested();
  };

  App().ExitGame();
  EXPECT_EQ(calls.appGameExit, 1);
  EXPECT_TRUE(toastCancelledFirst);

  Frames(1);
  EXPECT_FALSE(toastRef);
  // The shared slot reads as empty once its toast is freed; the test does not reset it.
  EXPECT_FALSE(ToastUtil::current());
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
}

TEST_F(GameAppTest, ExitGameWithoutToastOnlyAsksTheHost) {
  Frames(1);
  App().ExitGame();
  Frames(1);
  EXPECT_EQ(calls.appGameExit, 1);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo
