// Stopping: by key (only top-level tweens), with and without completion, and Kill on a handle.
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "tween_support.h"

namespace {

using engine::Ease;
using engine::kLoopForever;
using engine::Tween;
using engine::Vec3;

// Stops tweens part way, by key or through a handle, and checks which values were written, which
// callbacks ran and how many tweens remain. BuildSequence supplies the common subject, in which
// only the outer sequence carries kKey; its callbacks write to the fixture's values and
// callbackCalls. Most tests step 0.5 s, stop, check, and in several cases step again to show that
// nothing continues. Completing writes end values without running sequence callbacks, and an
// endless loop has no end to jump to, so it stops where it is.
class TweenStop : public tween_test::TweenFixture {
 protected:
  static constexpr int kKey = 7;
  static constexpr int kOtherKey = 8;

  engine::Image* image = node->AddComponent<engine::Image>();
  engine::CanvasGroup* group = node->AddComponent<engine::CanvasGroup>();
  std::vector<float> values;
  int callbackCalls = 0;

  /// A sequence under kKey: a move halfway through after 0.5 s, then elements not begun yet:
  /// a callback, a fade, a nested sequence with a value tween and a group fade, a scale.
  Tween BuildSequence() {
    // Times within the whole sequence: move 0 to 1 s, callback at 1 s, image fade to 1.5 s, this
    // inner sequence to 2.5 s, scale to 3 s, and the last callback at 3 s.
    Tween inner = tweens.Sequence();
    inner.Append(tweens.Value(0.0f, 3.0f, 0.5f, [this](float v) { values.push_back(v); }))
        .Append(tweens.Fade(engine::Ref<engine::CanvasGroup>(group), 0.1f, 0.5f));
    Tween seq = tweens.Sequence().SetKey(kKey);
    seq.Append(tweens.Move(node, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear))
        .AppendCallback([this] { ++callbackCalls; })
        .Append(tweens.Fade(engine::Ref<engine::Graphic>(image), 0.25f, 0.5f))
        .Append(inner)
        .Append(tweens.Scale(node, {2.0f, 3.0f, 1.0f}, 0.5f))
        .AppendCallback([this] { ++callbackCalls; });
    return seq;
  }
};

TEST_F(TweenStop, ByKeyWithoutCompletingLeavesEverythingWhereItStands) {
  Tween seq = BuildSequence();
  engine::Node* other = engine.GetScene().CreateNode("other");
  Tween untouched = tweens.Move(other, {1.0f, 0.0f, 0.0f}, 1.0f).SetKey(kOtherKey);
  Step(0.5f);
  EXPECT_EQ(tweens.StopByKey(kKey, false), 1);
  // Brings the time to 2.5 s. The stopped sequence would by then have changed the image, the group
  // and the values, while the tween under the other key needs only 1 s and finishes.
  Step(2.0f);

  EXPECT_FALSE(seq.IsActive());
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 5.0f);
  EXPECT_EQ(image->Alpha(), 1.0f);
  EXPECT_EQ(group->Alpha(), 1.0f);
  EXPECT_EQ(node->LocalScale(), (Vec3{1.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(callbackCalls, 0);
  EXPECT_FALSE(untouched.IsActive()) << "the other key's tween ran to its end";
  EXPECT_EQ(other->LocalPosition().x, 1.0f);
  EXPECT_EQ(tweens.TotalCount(), 0);
}

TEST_F(TweenStop, ByKeyCompletingSetsEveryFinalValueAndRunsNoCallback) {
  Tween seq = BuildSequence();
  Step(0.5f);
  EXPECT_EQ(tweens.StopByKey(kKey, true), 1);

  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(node->LocalPosition().x, 10.0f);
  EXPECT_EQ(image->Alpha(), 0.25f) << "a nested fade not begun yet still ends at its target";
  EXPECT_EQ(group->Alpha(), 0.1f);
  // A value tween that had not begun reports once, with its end value, and never its start value.
  EXPECT_EQ(values, std::vector<float>{3.0f});
  EXPECT_EQ(node->LocalScale(), (Vec3{2.0f, 3.0f, 1.0f}));
  EXPECT_EQ(callbackCalls, 0);
  EXPECT_EQ(tweens.TotalCount(), 0);

  // Shows that completing did not merely put the callbacks off to a later update.
  Step(2.0f);
  EXPECT_EQ(callbackCalls, 0);
  EXPECT_EQ(values.size(), 1u);
}

// Without any update the move has not yet taken a start value, so completing must work from the
// targets alone.
TEST_F(TweenStop, ByKeyCompletingBeforeTheFirstUpdateStillCompletes) {
  BuildSequence();
  EXPECT_EQ(tweens.StopByKey(kKey, true), 1);
  EXPECT_EQ(node->LocalPosition().x, 10.0f);
  EXPECT_EQ(image->Alpha(), 0.25f);
  EXPECT_EQ(callbackCalls, 0);
}

// The move stays at 5, half way to 10, and the elements behind it are left untouched, although
// completion was asked for.
TEST_F(TweenStop, ByKeyCompletingAnEndlessSequenceJustStopsIt) {
  Tween seq = BuildSequence().SetLoops(kLoopForever);
  Step(0.5f);
  EXPECT_EQ(tweens.StopByKey(kKey, true), 1);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 5.0f);
  EXPECT_EQ(image->Alpha(), 1.0f);
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(tweens.TotalCount(), 0);
}

TEST_F(TweenStop, ByKeyCompletingFiniteLoopsEndsAtTheTarget) {
  tweens.Move(node, {10.0f, 0.0f, 0.0f}, 1.0f).SetLoops(3).SetKey(kKey);
  // 1.5 s is in the middle of the second of three passes. Completing skips the passes still due
  // and goes straight to the target.
  Step(1.5f);
  tweens.StopByKey(kKey, true);
  EXPECT_EQ(node->LocalPosition().x, 10.0f);
}

TEST_F(TweenStop, NestedTweenIsNotStoppedByItsOwnKey) {
  Tween fade = tweens.Fade(engine::Ref<engine::Graphic>(image), 0.0f, 1.0f)
                   .SetEase(Ease::kLinear)
                   .SetKey(kOtherKey);
  Tween seq = tweens.Sequence().SetKey(kKey);
  seq.Append(fade);
  EXPECT_EQ(tweens.StopByKey(kOtherKey, false), 0) << "nested from the moment it is appended";
  EXPECT_TRUE(fade.IsActive());

  Step(0.25f);
  // Neither form of stopping may reach a nested tween. Completing would have set alpha to 0, but
  // after 0.25 s of the 1 s linear fade from 1 it reads 0.75, and it goes on to 0.5 with the next
  // step.
  EXPECT_EQ(tweens.StopByKey(kOtherKey, true), 0);
  EXPECT_EQ(tweens.StopByKey(kOtherKey, false), 0);
  EXPECT_TRUE(fade.IsActive());
  EXPECT_EQ(image->Alpha(), 0.75f) << "not completed either";
  Step(0.25f);
  EXPECT_EQ(image->Alpha(), 0.5f);

  EXPECT_EQ(tweens.StopByKey(kKey, false), 1);
  EXPECT_FALSE(fade.IsActive()) << "stopping the sequence stops what is nested in it";
}

// Three value tweens and one empty sequence share the key, which makes 4. The second call finds
// nothing left, and a key that no tween carries also gives 0.
TEST_F(TweenStop, ByKeyStopsEveryMatchAndCountsThem) {
  for (int i = 0; i < 3; ++i) tweens.Value(0.0f, 1.0f, 1.0f, [](float) {}).SetKey(kKey);
  tweens.Sequence().SetKey(kKey);
  Tween other = tweens.Value(0.0f, 1.0f, 1.0f, [](float) {}).SetKey(kOtherKey);
  EXPECT_EQ(tweens.StopByKey(kKey, false), 4);
  EXPECT_EQ(tweens.StopByKey(kKey, false), 0);
  EXPECT_EQ(tweens.StopByKey(12345, true), 0);
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenStop, KillOnAHandle) {
  struct Case {
    const char* name;
    int loops;
    bool complete;
    float expectedX;
  };
  // Each case is killed after 0.5 s, at x = 5. Completing moves it to 10 whether one pass or two
  // were asked for, but leaves an endless tween at 5.
  const Case cases[] = {
      {"stop", 1, false, 5.0f},
      {"complete", 1, true, 10.0f},
      {"complete finite loops", 2, true, 10.0f},
      {"complete endless", kLoopForever, true, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The node is shared by the cases and ends each one at 5 or 10, so it goes back to the origin
    // before the next move takes its start.
    node->SetLocalPosition({});
    Tween t = tweens.Move(node, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear).SetLoops(c.loops);
    Step(0.5f);
    t.Kill(c.complete);
    EXPECT_FALSE(t.IsActive());
    Step(1.0f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, c.expectedX);
    EXPECT_EQ(tweens.TotalCount(), 0);
  }
}

TEST_F(TweenStop, KillingANestedTweenLetsItsSequenceGoOn) {
  Tween move = tweens.Move(node, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::kLinear);
  Tween seq = tweens.Sequence();
  seq.Append(move).AppendCallback([this] { ++callbackCalls; });
  Step(0.5f);
  move.Kill(true);
  EXPECT_EQ(node->LocalPosition().x, 10.0f);
  EXPECT_TRUE(seq.IsActive());
  // Brings the time to 1.5 s, past the 1 s the move would have taken, so the callback is due
  // whether or not the sequence still waits out the killed move's time.
  Step(1.0f);
  EXPECT_EQ(callbackCalls, 1);
  EXPECT_FALSE(seq.IsActive());
}

}  // namespace
