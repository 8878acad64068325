// Sequences: order of elements, intervals and callbacks, start values taken when reached, large
// steps, loops, zero-length guards, refused appends, and game versus real time.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "tween_support.h"

namespace {

using engine::Ease;
using engine::kLoopForever;
using engine::Tween;
using engine::Vec3;
using Trace = std::vector<std::string>;

using TweenSequence = tween_test::TweenFixture;

// Builds sequences from tween handles, advances them by hand and compares node positions, recorded
// strings and counters with values worked out from the elements' lengths. Most tests advance time
// with Step, which passes one number as both game and real seconds, so time scale plays no part in
// them. The TweenTime tests at the end go through engine.Frame or call Update with two different
// numbers to tell the clocks apart. Appending moves a tween out of ActiveCount while it stays in
// TotalCount, and several tests use that pair to see what is nested. Callbacks capture locals by
// reference, so a sequence must not run after those locals are gone.
TEST_F(TweenSequence, AppendedTweensPlayOneAfterAnotherFromWhereThePreviousEnded) {
  Tween seq = tweens.Sequence();
  seq.Append(tweens.Move(node, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear))
      .Append(tweens.Move(node, {10.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear));
  EXPECT_EQ(tweens.ActiveCount(), 1) << "nested tweens left the top level";
  EXPECT_EQ(tweens.TotalCount(), 3);

  Step(0.5f);
  EXPECT_EQ(node->LocalPosition(), (Vec3{5.0f, 0.0f, 0.0f}));
  // This step crosses the border between the two moves: 0.5 s finishes the first, and the 0.5 s
  // left over carries into the second, which gives y = 5.
  Step(1.0f);
  EXPECT_EQ(node->LocalPosition(), (Vec3{10.0f, 5.0f, 0.0f}));
  Step(0.5f);
  EXPECT_EQ(node->LocalPosition(), (Vec3{10.0f, 10.0f, 0.0f}));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(tweens.TotalCount(), 0) << "nested tweens are discarded with their sequence";
}

// 0.25 + 0.2 = 0.45 s stays short of the 0.5 s interval. The next 0.05 s lands on its end, and
// landing there already counts as reaching the callback. The last step shows that the callback
// does not run again.
TEST_F(TweenSequence, IntervalDelaysTheCallbackWhichRunsOnceWhenReached) {
  Trace trace;
  Tween seq = tweens.Sequence();
  seq.AppendCallback([&] { trace.push_back("first"); }).AppendInterval(0.5f).AppendCallback([&] {
    trace.push_back("after interval");
  });
  Step(0.25f);
  EXPECT_EQ(trace, Trace{"first"}) << "a callback at the start runs on the first update";
  Step(0.2f);
  EXPECT_EQ(trace.size(), 1u);
  Step(0.05f);
  EXPECT_EQ(trace, (Trace{"first", "after interval"}));
  Step(1.0f);
  EXPECT_EQ(trace.size(), 2u);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, LargeStepPassesEveryElementInOrderWithItsFinalValue) {
  Trace trace;
  // The returned closure keeps the name pointer by value, which works because the callers pass
  // string literals that outlive the call to record.
  auto record = [&](const char* name) {
    return [&trace, name](float v) { trace.push_back(name + std::to_string(v)); };
  };
  Tween seq = tweens.Sequence();
  seq.Append(tweens.Value(0.0f, 1.0f, 0.1f, record("a=")))
      .AppendCallback([&] { trace.push_back("c1"); })
      .AppendInterval(0.2f)
      .Append(tweens.Value(0.0f, 2.0f, 0.1f, record("b=")))
      .AppendCallback([&] { trace.push_back("c2"); });
  // The elements last 0.1 + 0.2 + 0.1 = 0.4 s, so a single step overshoots them all. Each value
  // tween then reports once, with its end value, and each callback falls between its neighbours as
  // in the list.
  Step(10.0f);
  EXPECT_EQ(trace, (Trace{"a=" + std::to_string(1.0f), "c1", "b=" + std::to_string(2.0f), "c2"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, NestedTweenTakesItsStartValueWhenReachedNotWhenBuilt) {
  Tween seq = tweens.Sequence();
  seq.AppendInterval(0.5f).Append(
      tweens.Move(node, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear));
  Step(0.25f);
  // Had the move taken its start when it was built, it would run from 0. Reached at 0.5 s it
  // starts from 4, so half of its 1 s later it stands at 4 + (10 - 4) / 2 = 7.
  node->SetLocalPosition({4.0f, 0.0f, 0.0f});  // after the sequence began, before it reaches
  Step(0.25f);
  EXPECT_EQ(node->LocalPosition().x, 4.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 7.0f);
}

// Ten moves plus the sequence itself make the total of 11. Every step is as long as one move, so
// each check falls on the border between two elements.
TEST_F(TweenSequence, EndlessShakeReplaysTheSameMovesEveryPass) {
  const float targets[] = {1.0f, -1.0f, 0.8f, -0.8f, 0.6f, -0.6f, 0.4f, -0.4f, 0.2f, 0.0f};
  Tween seq = tweens.Sequence();
  for (float x : targets) seq.Append(tweens.Move(node, {x, 0.0f, 0.0f}, 0.05f));
  seq.SetLoops(kLoopForever);
  EXPECT_EQ(tweens.TotalCount(), 11);

  for (int pass = 0; pass < 3; ++pass) {
    for (float x : targets) {
      Step(0.05f);
      // The comparison is exact on purpose: a move that ends must write its target itself, not an
      // interpolated value close to it, even after thirty steps of 0.05 s have been added up.
      EXPECT_EQ(node->LocalPosition().x, x) << "pass " << pass;
    }
  }
  EXPECT_TRUE(seq.IsActive());
  EXPECT_EQ(tweens.TotalCount(), 11) << "nested tweens survive from pass to pass";
}

TEST_F(TweenSequence, LaterPassesStartFromValuesCapturedOnTheFirstPass) {
  Tween seq = tweens.Sequence();
  seq.Append(tweens.Move(node, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear))
      .SetLoops(kLoopForever);
  // One full pass takes 1 s, and the other 0.5 s is half of the second pass. If the start were
  // taken again there, the move would run from 10 to 10 and x would read 10.
  Step(1.5f);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 5.0f) << "second pass runs from 0 again, not from 10";
}

// A pass lasts 0.25 s, so the first step ends exactly with the second pass and leaves the sequence
// active. The 10 s step has time for forty more passes, yet only the one still owed may run.
TEST_F(TweenSequence, FiniteLoopsRunThatManyPassesThenEnd) {
  int calls = 0;
  Tween seq = tweens.Sequence();
  seq.AppendInterval(0.25f).AppendCallback([&] { ++calls; }).SetLoops(3);
  Step(0.5f);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(seq.IsActive());
  Step(10.0f);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(seq.IsActive());
}

// A pass of no length uses up no time, so looping until the step is spent would never finish. The
// rule checked here is one pass per update, whatever the step's length, for each way of building
// such a sequence.
TEST_F(TweenSequence, EndlessSequenceOfNoLengthRunsOnePassPerUpdate) {
  struct Case {
    const char* name;
    std::function<void(Tween&, int&)> fill;
    int callsPerUpdate;
  };
  const Case cases[] = {
      {"empty", [](Tween&, int&) {}, 0},
      {"callback", [](Tween& s, int& calls) { s.AppendCallback([&calls] { ++calls; }); }, 1},
      {"zero interval and callback",
       [](Tween& s, int& calls) { s.AppendInterval(0.0f).AppendCallback([&calls] { ++calls; }); },
       1},
      {"zero-length value tween",
       [this](Tween& s, int& calls) {
         s.Append(tweens.Value(0.0f, 1.0f, 0.0f, [&calls](float) { ++calls; }));
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    Tween seq = tweens.Sequence();
    c.fill(seq, calls);
    seq.SetLoops(kLoopForever);
    Step(1.0f);
    Step(1.0f);
    EXPECT_EQ(calls, 2 * c.callsPerUpdate);
    EXPECT_TRUE(seq.IsActive());
    // The callbacks refer to this iteration's calls, so the endless sequence has to stop before
    // that variable goes out of scope and the next case steps the library.
    seq.Kill();
  }
}

// The inner loop count applies within each outer pass: start, inner twice, end, and then the same
// again. That takes 2 x 2 x 0.1 = 0.4 s, so one step of 10 s covers it, and the inner handle ends
// together with the outer sequence.
TEST_F(TweenSequence, NestedSequencePlaysInPlaceWithItsOwnLoops) {
  Trace trace;
  Tween inner = tweens.Sequence();
  inner.AppendInterval(0.1f).AppendCallback([&] { trace.push_back("inner"); }).SetLoops(2);
  Tween outer = tweens.Sequence();
  outer.AppendCallback([&] { trace.push_back("start"); })
      .Append(inner)
      .AppendCallback([&] { trace.push_back("end"); })
      .SetLoops(2);
  EXPECT_EQ(tweens.ActiveCount(), 1);
  Step(10.0f);
  EXPECT_EQ(trace, (Trace{"start", "inner", "inner", "end", "start", "inner", "inner", "end"}));
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenSequence, RefusedAppendsLeaveBothSidesAsTheyWere) {
  struct Case {
    const char* name;
    // Builds a sequence and a tween to append, in the situation under test.
    std::function<std::pair<Tween, Tween>()> make;
  };
  const Case cases[] = {
      {"already nested",
       [this] {
         Tween t = tweens.Value(0.0f, 1.0f, 1.0f, [](float) {});
         // The sequence's handle is dropped at once, but the tween stays nested in it, so the
         // second sequence has to refuse it.
         tweens.Sequence().Append(t);
         return std::pair{tweens.Sequence(), t};
       }},
      {"already playing",
       [this] {
         Tween t = tweens.Value(0.0f, 1.0f, 1.0f, [](float) {});
         // One update is enough for the tween to count as playing, although most of its 1 s is
         // still ahead.
         Step(0.1f);
         return std::pair{tweens.Sequence(), t};
       }},
      {"itself",
       [this] {
         Tween s = tweens.Sequence();
         return std::pair{s, s};
       }},
      {"its own parent",
       [this] {
         Tween outer = tweens.Sequence();
         Tween inner = tweens.Sequence();
         outer.Append(inner);
         // Accepting this would make each of the two sequences contain the other.
         return std::pair{inner, outer};
       }},
      {"not a sequence",
       [this] {
         return std::pair{tweens.Value(0.0f, 1.0f, 1.0f, [](float) {}),
                          tweens.Value(0.0f, 1.0f, 1.0f, [](float) {})};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [host, child] = c.make();
    // The counts are taken after make, because building a case adds tweens of its own. Clearing
    // the log likewise leaves only the warning from Append to be counted.
    const int active = tweens.ActiveCount();
    const int total = tweens.TotalCount();
    engine.GetLog().ClearEntries();
    host.Append(child);
    EXPECT_EQ(LogCount(engine::LogLevel::kWarning), 1);
    EXPECT_EQ(tweens.ActiveCount(), active);
    EXPECT_EQ(tweens.TotalCount(), total);
    EXPECT_TRUE(host.IsActive());
    EXPECT_TRUE(child.IsActive());
    tweens.StopByKey(0, false);
  }
}

// The move is created before its sequence and its handle is kept, yet after 0.5 s it has not
// moved; playing by itself it would stand at 5. At 1.5 s the interval is over and half of the move
// has run.
TEST_F(TweenSequence, ChildOnlyPlaysThroughItsSequence) {
  Tween move = tweens.Move(node, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear);
  Tween seq = tweens.Sequence();
  seq.AppendInterval(1.0f).Append(move);
  Step(0.5f);
  EXPECT_EQ(node->LocalPosition().x, 0.0f) << "a nested tween is not advanced at the top level";
  Step(1.0f);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 5.0f);
}

// --- game time and real time -------------------------------------------------------------------

class TweenTime : public tween_test::TweenFixture {
 protected:
  engine::Node* other = engine.GetScene().CreateNode("other");

  // Marks the nested move and the sequence separately, so that a test can make them disagree and
  // see which mark counts.
  Tween SequenceMoving(engine::Node* n, bool independent, bool nestedIndependent) {
    Tween seq = tweens.Sequence();
    seq.Append(tweens.Move(n, {1.0f, 0.0f, 0.0f}, 0.5f)
                   .SetEase(Ease::kLinear)
                   .SetIndependentOfTimeScale(nestedIndependent));
    seq.SetIndependentOfTimeScale(independent);
    return seq;
  }
};

TEST_F(TweenTime, RealTimeSequenceRunsAtTimeScaleZeroWhileGameTimeOneFreezes) {
  engine.GetTime().SetTimeScale(0.0f);
  // The outermost mark decides: each nested tween is marked the other way round.
  Tween game = SequenceMoving(node, false, true);
  Tween real = SequenceMoving(other, true, false);
  // Four frames give 1 s of real time, twice what the 0.5 s move needs, while game time at scale 0
  // gains nothing.
  for (int i = 0; i < 4; ++i) engine.Frame(0.25f);
  EXPECT_EQ(node->LocalPosition().x, 0.0f);
  EXPECT_TRUE(game.IsActive());
  EXPECT_EQ(other->LocalPosition().x, 1.0f);
  EXPECT_FALSE(real.IsActive());

  engine.GetTime().SetTimeScale(1.0f);
  // 0.25 s of the 0.5 s move is half way. Time that passed while frozen is not caught up, or x
  // would already be 1.
  engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 0.5f) << "thawed, it goes on from where it froze";
}

TEST_F(TweenTime, FrameAdvancesGameTweensByScaledTimeAndRealOnesByRealTime) {
  engine.GetTime().SetTimeScale(0.5f);
  tweens.Move(node, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear);
  tweens.Move(other, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear).SetIndependentOfTimeScale();
  // Scale 0.5 turns the 0.25 s frame into 0.125 s for the plain tween, while the independent one
  // gets the full 0.25 s.
  engine.Frame(0.25f);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 0.125f);
  EXPECT_FLOAT_EQ(other->LocalPosition().x, 0.25f);
}

TEST_F(TweenTime, UpdateSeparatesGameAndRealSeconds) {
  tweens.Move(node, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear);
  tweens.Move(other, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear).SetIndependentOfTimeScale();
  // Two different numbers show which argument is which: the first drives the plain tween, the
  // second the independent one. Step could not tell them apart.
  tweens.Update(0.5f, 0.25f);
  EXPECT_EQ(node->LocalPosition().x, 0.5f);
  EXPECT_EQ(other->LocalPosition().x, 0.25f);
}

}  // namespace
