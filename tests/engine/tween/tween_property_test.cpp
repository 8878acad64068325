// Property and value tweens on their own: when they start, where they start from, the default
// curve, exact final values, bad durations, loops and destroyed targets.
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/tween/easing.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "tween_support.h"

namespace {

using engine::Tween;
using engine::Vec3;

// A component with no behaviour, used as a guard that can be destroyed while the node and the
// tween's real target live on.
class Marker : public engine::Component {};

// --- one animated scalar per kind of tween -------------------------------------------------------

struct Targets {
  engine::TweenLibrary& tweens;
  engine::Node* node;
  engine::Image* image;
  engine::CanvasGroup* group;
  float value = 0.0f;  // what a value tween last handed to its setter
};

// Reduces one kind of tween to a single float that can be set, read and animated, so the same
// tests run over every kind. A new kind needs only another entry in the table below.
struct PropertyCase {
  const char* name;
  /// Whether the tween reads its start from the property (a value tween is given its start).
  bool readsStart;
  // Writes the property directly, without a tween, to give a test its starting point.
  std::function<void(Targets&, float)> set;
  std::function<float(Targets&)> read;
  // Starts a tween of this kind towards `target` with the default curve and returns its handle.
  std::function<Tween(Targets&, float target, float duration)> build;
};

const PropertyCase kPropertyCases[] = {
    {"MoveLocal", true,
     [](Targets& t, float v) {
       // The y and z here match those of the tween's target, so x is the only part that moves.
       t.node->SetLocalPosition({v, 2.0f, 3.0f});
     },
     [](Targets& t) { return t.node->LocalPosition().x; },
     [](Targets& t, float target, float d) {
       return t.tweens.Move(t.node, {target, 2.0f, 3.0f}, d);
     }},
    {"MoveWorld", true,
     [](Targets& t, float v) {
       t.node->SetPosition({v, 2.0f, 3.0f});
     },
     [](Targets& t) { return t.node->Position().x; },
     [](Targets& t, float target, float d) {
       // The final `false` makes the target a world position; left out, as in the entry above, it
       // is a local one.
       return t.tweens.Move(t.node, {target, 2.0f, 3.0f}, d, false);
     }},
    {"Scale", true,
     [](Targets& t, float v) {
       t.node->SetLocalScale({v, v, 1.0f});
     },
     [](Targets& t) { return t.node->LocalScale().y; },
     [](Targets& t, float target, float d) {
       return t.tweens.Scale(t.node, {target, target, 1.0f}, d);
     }},
    {"FadeGraphic", true, [](Targets& t, float v) { t.image->SetAlpha(v); },
     [](Targets& t) { return t.image->Alpha(); },
     [](Targets& t, float target, float d) {
       return t.tweens.Fade(engine::Ref<engine::Graphic>(t.image), target, d);
     }},
    {"FadeGroup", true, [](Targets& t, float v) { t.group->SetAlpha(v); },
     [](Targets& t) { return t.group->Alpha(); },
     [](Targets& t, float target, float d) {
       return t.tweens.Fade(engine::Ref<engine::CanvasGroup>(t.group), target, d);
     }},
    {"Value", false, [](Targets& t, float v) { t.value = v; }, [](Targets& t) { return t.value; },
     [](Targets& t, float target, float d) {
       // The start is taken from `t.value` at this call, hence `readsStart` is false. The setter
       // keeps a reference to `t`, so the `Targets` must outlive the tween.
       return t.tweens.Value(t.value, target, d, [&t](float v) { t.value = v; });
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `PropertyCase`. Failures then show the name instead of raw bytes.
void PrintTo(const PropertyCase& c, std::ostream* os) {
  *os << c.name;
}

class PropertyTween : public tween_test::TweenFixture,
                      public ::testing::WithParamInterface<PropertyCase> {
 protected:
  // The base fixture is built first, so `tweens` and `node` are ready here. The values follow the
  // field order of `Targets`.
  Targets targets{tweens, node, node->AddComponent<engine::Image>(),
                  node->AddComponent<engine::CanvasGroup>()};
  const PropertyCase& c = GetParam();
};

TEST_P(PropertyTween, WaitsForUpdateThenFollowsDefaultCurveToExactTarget) {
  c.set(targets, 0.1f);
  Tween t = c.build(targets, 0.7f, 1.0f);
  EXPECT_EQ(c.read(targets), 0.1f) << "nothing moves before the first update";
  EXPECT_TRUE(t.IsActive());

  Step(0.5f);  // the first update already advances by its own time
  // Out-quad has covered 0.75 of the way at half time, so 0.1 + 0.6 * 0.75 = 0.55.
  const float half = 0.1f + 0.6f * engine::EaseProgress(engine::Ease::kOutQuad, 0.5f);
  EXPECT_FLOAT_EQ(c.read(targets), half) << "out-quad halfway, not snapped to a whole unit";
  EXPECT_FLOAT_EQ(half, 0.55f);

  Step(0.5f);
  // Compared exactly on purpose: adding the full difference to the start in floats may miss 0.7 by
  // a rounding error, so the end value must be the target itself.
  EXPECT_EQ(c.read(targets), 0.7f) << "exact target at the end";
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.TotalCount(), 0);
}

TEST_P(PropertyTween, StartValueIsReadAtFirstUpdateNotAtBuild) {
  c.set(targets, 0.0f);
  c.build(targets, 1.0f, 1.0f).SetEase(engine::Ease::kLinear);
  c.set(targets, 0.4f);  // changed after the build, before the first update
  Step(0.5f);
  // Tweens that read their start go from 0.4 to 1 and are at 0.7 halfway. The value tween keeps
  // the 0 it was built with and is at 0.5.
  EXPECT_FLOAT_EQ(c.read(targets), c.readsStart ? 0.7f : 0.5f);
}

TEST_P(PropertyTween, ZeroDurationCompletesOnFirstUpdate) {
  c.set(targets, 0.2f);
  Tween t = c.build(targets, 0.9f, 0.0f);
  // Even with no duration the build itself writes nothing; the target is set by the update.
  EXPECT_EQ(c.read(targets), 0.2f);
  Step(1.0f / 60.0f);
  EXPECT_EQ(c.read(targets), 0.9f);
  EXPECT_FALSE(t.IsActive());
}

// The case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, PropertyTween, ::testing::ValuesIn(kPropertyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- kind-specific behaviour -------------------------------------------------------------------

using TweenProperty = tween_test::TweenFixture;

TEST_F(TweenProperty, WorldMoveReachesWorldTargetUnderTransformedParent) {
  engine::Node* parent = engine.GetScene().CreateNode("parent");
  parent->SetLocalPosition({10.0f, -4.0f, 0.0f});
  parent->SetLocalScale({2.0f, 2.0f, 1.0f});
  // With the quarter turn and the double scale, the offset of (-7, 9) from the parent to the
  // target becomes a quite different local position. A tween that wrote world values into the
  // local position would fail.
  parent->SetLocalRotation(90.0f);
  node->SetParent(parent, false);

  tweens.Move(node, {3.0f, 5.0f, 0.0f}, 0.5f, false);
  Step(0.5f);
  const Vec3 world = node->Position();
  // A tolerance is needed because the target passes through the parent's rotation and scale and
  // back.
  EXPECT_NEAR(world.x, 3.0f, 1e-5f);
  EXPECT_NEAR(world.y, 5.0f, 1e-5f);
  EXPECT_NE(node->LocalPosition(), world) << "the local position was not set to the world target";
}

TEST_F(TweenProperty, LocalMoveUnderParentSetsLocalPosition) {
  engine::Node* parent = engine.GetScene().CreateNode("parent");
  parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
  node->SetParent(parent, false);
  tweens.Move(node, {1.0f, 2.0f, -1.0f}, 0.25f);
  Step(0.25f);
  EXPECT_EQ(node->LocalPosition(), (Vec3{1.0f, 2.0f, -1.0f}));
  // The parent's 10 plus the local 1: the target was taken relative to the parent.
  EXPECT_FLOAT_EQ(node->Position().x, 11.0f);
}

TEST_F(TweenProperty, ScaleWithCurrentZKeepsZ) {
  node->SetLocalScale({0.6f, 0.6f, 0.6f});
  // A scale tween drives all three axes, so leaving z alone means passing its current value as the
  // target. Start and end are then equal and z stays at 0.6.
  tweens.Scale(node, {1.05f, 1.05f, node->LocalScale().z}, 0.15f);
  Step(0.05f);
  EXPECT_GT(node->LocalScale().x, 0.6f);
  EXPECT_EQ(node->LocalScale().x, node->LocalScale().y);
  EXPECT_EQ(node->LocalScale().z, 0.6f);
  Step(0.1f);
  EXPECT_EQ(node->LocalScale(), (Vec3{1.05f, 1.05f, 0.6f}));
}

TEST_F(TweenProperty, GraphicFadeKeepsRedGreenBlue) {
  auto* image = node->AddComponent<engine::Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  tweens.Fade(engine::Ref<engine::Graphic>(image), 0.0f, 0.5f);
  Step(0.25f);
  // Alpha goes from 1 to 0 and out-quad is three quarters through at half time, which leaves 0.25.
  EXPECT_EQ(image->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
  Step(0.25f);
  EXPECT_EQ(image->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(TweenProperty, ValueHandsEveryUpdateItsValueAndEndsOnExactlyTo) {
  std::vector<float> seen;
  tweens.Value(0.3f, 0.1f, 0.1f, [&](float v) { seen.push_back(v); })
      .SetEase(engine::Ease::kLinear);
  // The updates fall at 0.03, 0.06, 0.09 and 0.12 of a 0.1 second tween. The first gives 0.3 - 0.2
  // * 0.3 = 0.24, the fourth is cut to the end value, and the other six find no tween.
  for (int i = 0; i < 10; ++i) Step(0.03f);
  ASSERT_EQ(seen.size(), 4u) << "three updates inside, the fourth ends it, then no more";
  EXPECT_FLOAT_EQ(seen[0], 0.3f - 0.2f * 0.3f);
  EXPECT_GT(seen[0], seen[1]);
  EXPECT_GT(seen[1], seen[2]);
  EXPECT_EQ(seen.back(), 0.1f);
}

TEST_F(TweenProperty, BadDurationsCountAsZeroWithAWarning) {
  struct Case {
    float duration;
    int warnings;
  };
  // Zero is a valid length and gives no warning. NaN has its own case because it fails ordinary
  // comparisons, so a plain test for negative numbers would let it through.
  const Case cases[] = {{0.0f, 0},
                        {-1.0f, 1},
                        {std::numeric_limits<float>::quiet_NaN(), 1},
                        {-std::numeric_limits<float>::infinity(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    // Clears the warnings of the case before, so each count belongs to one duration.
    engine.GetLog().ClearEntries();
    node->SetLocalPosition({});
    Tween t = tweens.Move(node, {4.0f, 0.0f, 0.0f}, c.duration);
    EXPECT_EQ(LogCount(engine::LogLevel::kWarning), c.warnings);
    Step(1.0f / 60.0f);
    EXPECT_EQ(node->LocalPosition().x, 4.0f);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenProperty, FiniteLoopsRestartFromCapturedStart) {
  Tween t = tweens.Move(node, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(engine::Ease::kLinear).SetLoops(3);
  // After 1.5 seconds the second pass is half done: 5 of 10. Had that pass read its start anew, it
  // would run from 10 to 10 and never show 5.
  Step(1.5f);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 5.0f) << "second pass, halfway from the first start";
  // Now 2.75 seconds in, so the third pass is at three quarters. The tween ends when the total
  // reaches 3.
  Step(1.25f);
  EXPECT_FLOAT_EQ(node->LocalPosition().x, 7.5f);
  EXPECT_TRUE(t.IsActive());
  Step(0.25f);
  EXPECT_EQ(node->LocalPosition().x, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenProperty, LargeStepRunsEveryLoopAndStops) {
  std::vector<float> seen;
  Tween t = tweens.Value(0.0f, 1.0f, 0.1f, [&](float v) { seen.push_back(v); }).SetLoops(3);
  Step(5.0f);
  // Five seconds cover all three passes. Each hands over its end value once, with nothing in
  // between, and the remaining time is dropped.
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 1.0f, 1.0f}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenProperty, EndlessZeroLengthTweenPlaysOncePerUpdate) {
  int calls = 0;
  Tween t = tweens.Value(0.0f, 1.0f, 0.0f, [&](float) { ++calls; }).SetLoops(engine::kLoopForever);
  // A pass of no length uses up no time, so an update that looped until its time was spent would
  // never return. One pass per update is the limit.
  Step(1.0f);
  Step(1.0f);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenProperty, InvalidLoopCountPlaysOnceWithAWarning) {
  int calls = 0;
  tweens.Value(0.0f, 1.0f, 0.0f, [&](float) { ++calls; }).SetLoops(0);
  // The warning comes from `SetLoops` itself, before any update has run.
  EXPECT_EQ(LogCount(engine::LogLevel::kWarning), 1);
  Step(1.0f);
  Step(1.0f);
  EXPECT_EQ(calls, 1);
}

// --- destroyed targets and guards --------------------------------------------------------------

struct DestroyCase {
  const char* name;
  /// Builds a running tween on something of `node`; returns it.
  std::function<Tween(engine::TweenLibrary&, engine::Node*, int& setterCalls)> build;
  /// Asks for the destruction of what the tween depends on.
  std::function<void(engine::Scene&, engine::Node*)> destroy;
};

template <class T>
void DestroyComponent(engine::Scene& scene, engine::Node* n) {
  // The component must exist, since the result is dereferenced unchecked. The `build` of each case
  // that uses this adds it first.
  scene.Destroy(*n->GetComponent<T>());
}

const DestroyCase kDestroyCases[] = {
    {"MovedNode",
     [](engine::TweenLibrary& tw, engine::Node* n, int&) {
       return tw.Move(n, {5.0f, 0.0f, 0.0f}, 1.0f);
     },
     [](engine::Scene& s, engine::Node* n) { s.Destroy(*n); }},
    {"ScaledNode",
     [](engine::TweenLibrary& tw, engine::Node* n, int&) {
       return tw.Scale(n, {5.0f, 5.0f, 1.0f}, 1.0f);
     },
     [](engine::Scene& s, engine::Node* n) { s.Destroy(*n); }},
    {"FadedGraphic",
     [](engine::TweenLibrary& tw, engine::Node* n, int&) {
       return tw.Fade(engine::Ref<engine::Graphic>(n->AddComponent<engine::Image>()), 0.0f, 1.0f);
     },
     DestroyComponent<engine::Image>},
    {"FadedGroup",
     [](engine::TweenLibrary& tw, engine::Node* n, int&) {
       return tw.Fade(engine::Ref<engine::CanvasGroup>(n->AddComponent<engine::CanvasGroup>()),
                      0.0f, 1.0f);
     },
     DestroyComponent<engine::CanvasGroup>},
    {"ValueGuard",
     [](engine::TweenLibrary& tw, engine::Node* n, int& calls) {
       // A value tween has no target of its own, so the guard passed last is all that ties it to
       // the scene.
       return tw.Value(
           0.0f, 1.0f, 1.0f, [&calls](float) { ++calls; },
           engine::Ref<engine::Object>(n->AddComponent<Marker>()));
     },
     DestroyComponent<Marker>},
    {"SetGuardOnMove",
     [](engine::TweenLibrary& tw, engine::Node* n, int&) {
       Tween t = tw.Move(n, {5.0f, 0.0f, 0.0f}, 1.0f);
       // The moved node stays alive in this case, so only the loss of the guard can stop the
       // tween.
       tw.SetGuard(t, engine::Ref<engine::Object>(n->AddComponent<Marker>()));
       return t;
     },
     DestroyComponent<Marker>},
    {"SetGuardOnSequence",
     [](engine::TweenLibrary& tw, engine::Node* n, int& calls) {
       Tween s = tw.Sequence();
       // The sequence has the guard, not the move inside it. Losing the guard must stop the nested
       // move and also keep the callback at one second from running.
       s.Append(tw.Move(n, {5.0f, 0.0f, 0.0f}, 1.0f)).AppendCallback([&calls] { ++calls; });
       tw.SetGuard(s, engine::Ref<engine::Object>(n->AddComponent<Marker>()));
       return s;
     },
     DestroyComponent<Marker>},
};

void PrintTo(const DestroyCase& c, std::ostream* os) {
  *os << c.name;
}

class DestroyedTarget : public tween_test::TweenFixture,
                        public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyedTarget, TweenStopsWithoutTouchingIt) {
  int setterCalls = 0;
  Tween t = GetParam().build(tweens, node, setterCalls);
  // Lets the tween start and capture its values first, so the destruction hits one that is already
  // running.
  Step(0.25f);
  const int callsBefore = setterCalls;
  // `node` may dangle after the destruction, so from there on only this reference is used. It
  // gives null if the node itself went.
  const engine::Ref<engine::Node> nodeRef(node);
  const Vec3 position = node->LocalPosition();

  GetParam().destroy(engine.GetScene(), node);
  FinishDestruction();
  Step(0.25f);
  // Takes the total past the tween's one second. One that merely ran to its end would leave the
  // counts at zero too, so the setter calls and the position are what tell stopping from
  // finishing.
  Step(1.0f);

  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(tweens.TotalCount(), 0);
  EXPECT_EQ(setterCalls, callsBefore) << "no setter call or callback after the guard went";
  // Holds for the cases that destroy only a component: the node must rest where it was before the
  // destruction.
  if (engine::Node* alive = nodeRef.Get()) {
    EXPECT_EQ(alive->LocalPosition(), position);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, DestroyedTarget, ::testing::ValuesIn(kDestroyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
