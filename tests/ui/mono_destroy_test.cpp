// Timed self-destruction: a node is hidden, detached and destroyed `time` seconds of game time
// after it first becomes active; the time scale stretches or freezes the wait; nothing restarts it.
#include "ui/mono_destroy.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "ui/engine_fixture.h"

namespace dribo {
namespace {

using testing::EngineFixture;

/// Looks at the timed node after every frame's tweens, before the end-of-frame destruction.
class Watcher final : public engine::Component {
 public:
  // A Ref turns empty when its node is destroyed, so the watcher can outlive the node and still
  // ask about it.
  engine::Ref<engine::Node> target;
  int hiddenFrames = 0;
  bool detachedWhenHidden = false;
  bool destroyAskedWhenHidden = false;

  // Frames in which the node is gone or still active are skipped. Both flags are overwritten on
  // each hidden frame, so they describe the last one seen.
  void LateUpdate() override {
    engine::Node* node = target.Get();
    if (node == nullptr || node->ActiveSelf()) return;
    ++hiddenFrames;
    detachedWhenHidden = node->Parent() == nullptr;
    destroyAskedWhenHidden = node->IsDestroyRequested();
  }
};

class MonoDestroyTest : public EngineFixture {
 protected:
  MonoDestroyTest() { parent = MakeNode("Parent"); }

  // The active state is set before MonoDestroy is added, so with active false the component meets
  // no active node until the test switches it on. Returning a Ref lets the caller see the
  // destruction.
  engine::Ref<engine::Node> MakeTimed(float seconds, bool active = true) {
    engine::Node* node = MakeNode("fxTimed", parent);
    node->SetActive(active);
    node->AddComponent<MonoDestroy>()->time = seconds;
    return node;
  }

  engine::Node* parent = nullptr;
};

// aliveAt and goneAt lie 0.05 s either side of the expected moment, time / timeScale. At half
// speed, 1.0 / 0.5 is 2.0 s, hence 1.95 and 2.05.
struct TimingCase {
  const char* name;
  float timeScale;
  float time;     // MonoDestroy's time
  float aliveAt;  // real seconds
  float goneAt;   // real seconds
};

void PrintTo(const TimingCase& c, std::ostream* os) {
  *os << c.name;
}

class MonoDestroyTimingTest : public MonoDestroyTest,
                              public ::testing::WithParamInterface<TimingCase> {};

TEST_P(MonoDestroyTimingTest, DestroysItsNodeAfterItsTimeOfGameTime) {
  const TimingCase& c = GetParam();
  engine.GetTime().SetTimeScale(c.timeScale);
  engine::Ref<engine::Node> node = MakeTimed(c.time);

  RunFor(c.aliveAt);
  ASSERT_TRUE(node);
  EXPECT_TRUE(node->ActiveSelf());
  EXPECT_EQ(node->Parent(), parent);
  // RunFor takes a length, not a moment, so only the rest of the way to goneAt is run.
  RunFor(c.goneAt - c.aliveAt);
  EXPECT_FALSE(node);
  EXPECT_EQ(parent->ChildCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Times, MonoDestroyTimingTest,
    ::testing::Values(TimingCase{"OneSecond", 1.0f, 1.0f, 0.95f, 1.05f},
                      TimingCase{"QuarterSecond", 1.0f, 0.25f, 0.2f, 0.3f},
                      TimingCase{"HalfSpeedTakesTwiceAsLong", 0.5f, 1.0f, 1.95f, 2.05f},
                      TimingCase{"DoubleSpeedTakesHalf", 2.0f, 1.0f, 0.45f, 0.55f}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(MonoDestroyTest, StandsStillWhileTheTimeScaleIsZero) {
  engine.GetTime().SetTimeScale(0.0f);
  engine::Ref<engine::Node> node = MakeTimed(1.0f);
  // Five times the wait passes in real time, and none of it may count.
  RunFor(5.0f);
  ASSERT_TRUE(node);

  engine.GetTime().SetTimeScale(1.0f);
  // The whole second is still to come after the thaw: the node survives 0.95 s and is gone by 1.05
  // s.
  RunFor(0.95f);
  EXPECT_TRUE(node);
  RunFor(0.1f);
  EXPECT_FALSE(node);
}

TEST_F(MonoDestroyTest, HidesAndDetachesTheNodeInTheFrameItIsDestroyed) {
  engine::Ref<engine::Node> node = MakeTimed(0.5f);
  // The watcher sits on a node of its own, since it would otherwise be hidden and destroyed
  // together with its target.
  auto* watcher = MakeNode("Watcher")->AddComponent<Watcher>();
  watcher->target = node;

  RunFor(0.6f);
  EXPECT_FALSE(node);
  // Exactly one hidden frame means that hiding and destruction share a frame. Zero would mean the
  // node vanished without being seen hidden, and two that the destruction came late.
  EXPECT_EQ(watcher->hiddenFrames, 1);
  EXPECT_TRUE(watcher->detachedWhenHidden);
  EXPECT_TRUE(watcher->destroyAskedWhenHidden);
}

TEST_F(MonoDestroyTest, ANodeThatNeverBecomesActiveIsNeverDestroyedAndTheWaitStartsAtActivation) {
  engine::Ref<engine::Node> node = MakeTimed(1.0f, false);
  RunFor(3.0f);
  ASSERT_TRUE(node);

  node->SetActive(true);
  RunFor(0.95f);
  EXPECT_TRUE(node);
  RunFor(0.1f);
  EXPECT_FALSE(node);
}

TEST_F(MonoDestroyTest, DeactivatingTheNodeNeitherCancelsNorRestartsTheWait) {
  engine::Ref<engine::Node> node = MakeTimed(1.0f);
  RunFor(0.5f);
  // The timings tell the possible behaviours apart. A wait that runs on ends at 1.0 s, one paused
  // for the 0.2 s would end at 1.2 s, and one restarted on reactivation at 1.7 s. The node must be
  // gone by 1.05 s, which leaves only the first.
  node->SetActive(false);
  RunFor(0.2f);
  node->SetActive(true);
  RunFor(0.25f);  // 0.95 s since the first activation
  ASSERT_TRUE(node);
  RunFor(0.1f);
  EXPECT_FALSE(node);
}

TEST_F(MonoDestroyTest, ANodeDestroyedEarlierEndsTheWaitQuietly) {
  engine::Ref<engine::Node> node = MakeTimed(1.0f);
  MakeTimed(1.0f);  // a neighbour under the same parent, which goes on its own time
  RunFor(0.5f);
  engine.GetScene().Destroy(*node);
  // Destroy takes effect at the end of a frame, so frames have to pass before the Ref is empty.
  RunFor(0.1f);
  EXPECT_FALSE(node);
  EXPECT_EQ(parent->ChildCount(), 1);

  // This reaches 1.6 s, past the end of both waits, so the wait of the node destroyed early has
  // come due as well and must have logged no error.
  RunFor(1.0f);
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_EQ(engine.GetLog().ErrorCount(), 0);
}

}  // namespace
}  // namespace dribo
