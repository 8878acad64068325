// Callbacks and setters that build or stop tweens while the library updates, and ones that throw.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tween_support.h"

namespace {

using engine::Ease;
using engine::Tween;
using engine::Vec3;

class TweenReentrancy : public tween_test::TweenFixture {
 protected:
  // A second target, so a test can watch one tween while `node` is driven by another.
  engine::Node* other = engine.GetScene().CreateNode("other");
  int calls = 0;

  // Linear at ten units a second, so a step of 0.25 that reaches it shows as exactly 2.5.
  Tween MoveOther() { return tweens.Move(other, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear); }
};

TEST_F(TweenReentrancy, CallbackStoppingItsOwnSequenceEndsItThere) {
  Tween seq = tweens.Sequence().SetKey(3);
  // The zero-length tween and the callback after it would be due in this same update, so zero
  // calls means the walk stopped right after the first callback.
  seq.AppendCallback([&] { tweens.StopByKey(3, false); })
      .Append(tweens.Value(0.0f, 1.0f, 0.0f, [&](float) { ++calls; }))
      .AppendCallback([&] { ++calls; });
  Step(1.0f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.TotalCount(), 0);
}

TEST_F(TweenReentrancy, CallbackCompletingItsOwnSequenceSetsFinalValuesOnly) {
  Tween seq = tweens.Sequence();
  // Completing puts the move at its target although it never started, but skips the callbacks
  // still to come.
  seq.AppendCallback([&] { seq.Kill(true); })
      .Append(tweens.Move(node, {4.0f, 0.0f, 0.0f}, 1.0f))
      .AppendCallback([&] { ++calls; });
  Step(0.1f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(node->LocalPosition().x, 4.0f);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenReentrancy, SetterStoppingItsOwnTweenIsCalledNoMore) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    calls = 0;
    // Declared before it is assigned because the setter captures the handle by reference and uses
    // it once updates run.
    Tween t;
    t = tweens.Value(0.0f, 1.0f, 1.0f, [&](float) {
      ++calls;
      // Completing normally hands the final value to the setter. With `complete` true that would
      // call this setter from inside itself, so the count must stay at 1 in both rounds.
      t.Kill(complete);
    });
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenReentrancy, TweenBuiltByACallbackWaitsForTheNextUpdate) {
  Tween built;
  tweens.Sequence().AppendCallback([&] { built = MoveOther(); });
  Step(0.25f);
  EXPECT_TRUE(built.IsActive());
  EXPECT_EQ(other->LocalPosition().x, 0.0f);
  // The sequence held only the callback and ended in this update, so the one left is the new move.
  // Its first advance comes with the next step.
  EXPECT_EQ(tweens.ActiveCount(), 1);
  Step(0.25f);
  EXPECT_EQ(other->LocalPosition().x, 2.5f);
}

TEST_F(TweenReentrancy, TweenStoppedByACallbackIsNotAdvancedLaterInTheSameUpdate) {
  Tween victim;
  Tween replacement;
  tweens.Sequence().AppendCallback([&] {
    victim.Kill();
    replacement = tweens.Move(node, {10.0f, 0.0f, 0.0f}, 1.0f);  // may take the victim's slot
  });
  victim = MoveOther();  // after the sequence in update order
  Step(0.25f);
  EXPECT_FALSE(victim.IsActive());
  // Had the stopped tween still been advanced, this would read 2.5.
  EXPECT_EQ(other->LocalPosition().x, 0.0f);
  EXPECT_EQ(node->LocalPosition().x, 0.0f) << "the replacement waits for the next update";
  EXPECT_TRUE(replacement.IsActive());
}

TEST_F(TweenReentrancy, BuildingManyTweensMidUpdateGrowsThePoolsSafely) {
  // Starts with almost no room, so the 200 tweens and 50 sequences built below force the pools to
  // grow while the update is inside `inner`, itself inside `outer`.
  tweens.SetCapacity(2, 1);
  std::vector<Tween> built;
  Tween inner = tweens.Sequence();
  inner.Append(tweens.Value(0.0f, 1.0f, 0.0f, [&](float) {
    for (int i = 0; i < 200; ++i) built.push_back(tweens.Value(0.0f, 1.0f, 0.1f, [](float) {}));
  }));
  inner.AppendCallback([&] {
    for (int i = 0; i < 50; ++i) built.push_back(tweens.Sequence().AppendInterval(0.1f));
  });
  Tween outer = tweens.Sequence();
  outer.Append(inner).Append(tweens.Move(node, {3.0f, 0.0f, 0.0f}, 0.5f));
  Step(1.0f);
  EXPECT_EQ(node->LocalPosition().x, 3.0f) << "the walk went on after the pools grew";
  EXPECT_FALSE(outer.IsActive());
  // The 200 value tweens and 50 sequences are all top-level and have not advanced yet, although
  // the step was ten times their length.
  EXPECT_EQ(tweens.ActiveCount(), 250);
  Step(1.0f);
  EXPECT_EQ(tweens.TotalCount(), 0);
}

TEST_F(TweenReentrancy, UpdateFromInsideAnUpdateIsIgnored) {
  // Had this inner update been carried out, the other move would have gained a full second and
  // ended at 10.
  tweens.Sequence().AppendCallback([&] { tweens.Update(1.0f, 1.0f); });
  MoveOther();
  Step(0.25f);
  EXPECT_EQ(other->LocalPosition().x, 2.5f) << "advanced once, by the outer update only";
  EXPECT_EQ(LogCount(engine::LogLevel::kWarning), 1);
}

// --- failures thrown by callbacks and setters --------------------------------------------------

TEST_F(TweenReentrancy, ThrowingCallbackOrSetterIsLoggedAndStopsOnlyItsOwnTween) {
  struct Case {
    const char* name;
    // Builds the failing tween; `calls` counts what runs of it around the failure.
    std::function<Tween(engine::TweenLibrary&, int& calls)> build;
    const char* logged;
    int calls;
  };
  // The cases fail in a callback, in a setter of its own and in a setter inside a sequence.
  const Case cases[] = {
      {"callback",
       [](engine::TweenLibrary& tw, int& calls) {
         Tween s = tw.Sequence();
         // The throw comes at time zero and the last callback only after a second, so a sequence
         // that wrongly lived on would be caught by the second step.
         s.AppendCallback([] { throw std::runtime_error("boom"); })
             .AppendInterval(1.0f)
             .AppendCallback([&calls] { ++calls; });
         return s;
       },
       "boom", 0},
      {"top-level setter",
       [](engine::TweenLibrary& tw, int& calls) {
         // Counts before it throws: a total of 1 shows the setter ran in the first step and was
         // not tried again in the second.
         return tw.Value(0.0f, 1.0f, 1.0f, [&calls](float) {
           ++calls;
           throw std::runtime_error("bad setter");
         });
       },
       "bad setter", 1},
      {"nested setter",
       [](engine::TweenLibrary& tw, int& calls) {
         Tween s = tw.Sequence();
         // An `int` carries no message as a `std::exception` does, so the log can only call it
         // unknown.
         s.Append(tw.Value(0.0f, 1.0f, 1.0f, [](float) { throw 42; })).AppendCallback([&calls] {
           ++calls;
         });
         return s;
       },
       "unknown", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.GetLog().ClearEntries();
    node->SetLocalPosition({});
    other->SetLocalPosition({});
    calls = 0;
    // Built before the failing tween, with `MoveOther` after it, so both neighbours in update
    // order are checked.
    tweens.Move(node, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear);
    Tween failing = c.build(tweens, calls);
    MoveOther();

    Step(0.25f);
    EXPECT_FALSE(failing.IsActive()) << "stopped on the update that failed";
    Step(1.0f);
    EXPECT_EQ(calls, c.calls);
    // An assertion, since the next line reads the last entry and needs one to be there.
    ASSERT_EQ(LogCount(engine::LogLevel::kException), 1);
    EXPECT_NE(engine.GetLog().Entries().back().text.find(c.logged), std::string::npos);
    EXPECT_EQ(node->LocalPosition().x, 10.0f) << "tweens before and after it kept playing";
    EXPECT_EQ(other->LocalPosition().x, 10.0f);
    EXPECT_EQ(tweens.TotalCount(), 0);
  }
}

TEST_F(TweenReentrancy, ThrowingSetterDuringCompletionDoesNotStopTheRest) {
  Tween seq = tweens.Sequence().SetKey(1);
  seq.Append(tweens.Value(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("x"); }))
      .Append(tweens.Move(node, {6.0f, 0.0f, 0.0f}, 1.0f));
  // No step has run, so completion alone calls the throwing setter and then still has to put the
  // move at its target. The result is 1 because only the sequence has the key, not what it
  // contains.
  EXPECT_EQ(tweens.StopByKey(1, true), 1);
  EXPECT_EQ(node->LocalPosition().x, 6.0f);
  EXPECT_EQ(LogCount(engine::LogLevel::kException), 1);
  EXPECT_EQ(tweens.TotalCount(), 0);
}

}  // namespace
