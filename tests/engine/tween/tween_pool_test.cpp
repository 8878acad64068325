// Handles, counts and reserved capacity of the tween pools.
#include <vector>

#include "engine/ui/graphic.h"
#include "tween_support.h"

namespace {

using engine::kLoopForever;
using engine::Tween;

using TweenPool = tween_test::TweenFixture;

TEST_F(TweenPool, DefaultHandleIsInactiveAndHarmless) {
  Tween t;
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsSequence());
  EXPECT_EQ(t.Key(), 0);
  t.SetKey(3).SetLoops(2).SetEase(engine::Ease::kLinear).SetIndependentOfTimeScale();
  // The sequence made for `Append` is real, but the empty handle cannot take it in. It stays
  // top-level and is the one tween counted at the end.
  t.AppendInterval(1.0f).AppendCallback([] {}).Append(tweens.Sequence());
  t.Kill(true);
  tweens.SetGuard(t, engine::Ref<engine::Object>(node));
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenPool, FinishedHandlesDoNotReachTheTweensThatReuseTheirSlots) {
  Tween oldTween = tweens.Value(0.0f, 1.0f, 0.0f, [](float) {});
  Tween oldSequence = tweens.Sequence();
  // A zero-length tween and an empty sequence both end in their first update, which frees their
  // slots for the tweens made next.
  Step(0.1f);
  ASSERT_FALSE(oldTween.IsActive());
  ASSERT_FALSE(oldSequence.IsActive());
  EXPECT_TRUE(oldSequence.IsSequence());

  int calls = 0;
  Tween fresh = tweens.Value(0.0f, 1.0f, 1.0f, [&](float) { ++calls; });
  Tween freshSequence = tweens.Sequence();
  freshSequence.AppendInterval(1.0f);

  oldTween.SetKey(9).SetLoops(kLoopForever).SetEase(engine::Ease::kInQuad);
  oldTween.Kill(true);
  // Were the old handle still able to reach a slot, `fresh` would become nested here and the
  // active count below would drop to 1.
  oldSequence.SetKey(9).AppendCallback([&] { calls += 100; }).Append(fresh);
  oldSequence.Kill(true);
  EXPECT_EQ(oldTween.Key(), 0);
  EXPECT_EQ(tweens.StopByKey(9, false), 0);

  EXPECT_TRUE(fresh.IsActive());
  EXPECT_TRUE(freshSequence.IsActive());
  EXPECT_EQ(fresh.Key(), 0);
  EXPECT_EQ(tweens.ActiveCount(), 2) << "fresh was not appended into anything";
  Step(1.0f);
  // One step covers the whole second, so the setter runs once. A callback that had slipped into
  // the new sequence would show as 101.
  EXPECT_EQ(calls, 1) << "fresh ran once to its end; no callback was added to its neighbour";
  EXPECT_FALSE(freshSequence.IsActive());
}

TEST_F(TweenPool, CountsTellTopLevelFromEveryTween) {
  Tween a = tweens.Sequence();
  Tween inner = tweens.Sequence();
  inner.Append(tweens.Value(0.0f, 1.0f, 1.0f, [](float) {}));
  a.Append(inner).Append(tweens.Value(0.0f, 1.0f, 1.0f, [](float) {}));
  tweens.Value(0.0f, 1.0f, 0.5f, [](float) {});
  EXPECT_EQ(tweens.ActiveCount(), 2);
  // The total is `a`, `inner`, the value tween in each of them and the loose one. Only `a` and the
  // loose one are top-level.
  EXPECT_EQ(tweens.TotalCount(), 5);
  Step(0.5f);
  EXPECT_EQ(tweens.ActiveCount(), 1);
  EXPECT_EQ(tweens.TotalCount(), 4);
  a.Kill();
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(tweens.TotalCount(), 0);
}

TEST_F(TweenPool, ReservedCapacityHoldsAFullLoadWithoutGrowing) {
  // The load below is 100 sequences of five tweens each. Intervals and callbacks take no tween
  // slot, so 500 and 100 fit exactly.
  tweens.SetCapacity(500, 100);
  EXPECT_EQ(tweens.TweenCapacity(), 500);
  EXPECT_EQ(tweens.SequenceCapacity(), 100);
  auto* image = node->AddComponent<engine::Image>();
  float sink = 0.0f;

  // The second round fits only if stopping the first one gave back every slot, nested tweens
  // included.
  for (int round = 0; round < 2; ++round) {
    std::vector<Tween> sequences;
    for (int i = 0; i < 100; ++i) {
      Tween seq = tweens.Sequence().SetKey(1);
      seq.Append(tweens.Move(node, {1.0f, 0.0f, 0.0f}, 0.2f))
          .Append(tweens.Scale(node, {2.0f, 2.0f, 1.0f}, 0.2f))
          .Append(tweens.Fade(engine::Ref<engine::Graphic>(image), 0.5f, 0.2f))
          .Append(tweens.Value(0.0f, 1.0f, 0.2f, [&sink](float v) { sink += v; }))
          .Append(tweens.Move(node, {0.0f, 0.0f, 0.0f}, 0.2f))
          .AppendInterval(0.1f)
          .AppendCallback([&sink] { sink += 1.0f; })
          .SetLoops(kLoopForever);
    }
    EXPECT_EQ(tweens.TotalCount(), 600);
    // Two seconds against a sequence of 1.1 (five times 0.2 plus 0.1), so each one passes its
    // callback and starts a second loop.
    for (int i = 0; i < 120; ++i) Step(1.0f / 60.0f);
    EXPECT_EQ(tweens.StopByKey(1, true), 100);
  }
  EXPECT_GT(sink, 0.0f);
  EXPECT_EQ(tweens.TweenCapacity(), 500);
  EXPECT_EQ(tweens.SequenceCapacity(), 100);
}

TEST_F(TweenPool, BeyondCapacityThePoolsGrowAndKeepWorking) {
  tweens.SetCapacity(2, 1);
  std::vector<float> values(10, 0.0f);
  for (int i = 0; i < 10; ++i) {
    // Every tween gets its own target and its own element, so a setter or value mixed up while the
    // pools grow shows in the final check.
    tweens.Sequence().Append(
        tweens.Value(0.0f, static_cast<float>(i), 0.5f, [&values, i](float v) { values[i] = v; }));
  }
  EXPECT_GE(tweens.TweenCapacity(), 10);
  EXPECT_GE(tweens.SequenceCapacity(), 10);
  Step(1.0f);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(values[i], static_cast<float>(i));
  tweens.SetCapacity(1, 1);  // never shrinks
  EXPECT_GE(tweens.TweenCapacity(), 10);
}

}  // namespace
