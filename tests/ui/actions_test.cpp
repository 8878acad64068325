// Tween builders: every one is tagged with the key of the component it is built on and plays by
// itself; moves and scales keep z; fades keep the colour.
#include "ui/actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/tween/tween_library.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "ui/engine_fixture.h"
#include "ui/extend_node.h"

namespace dribo {
namespace {

using testing::EngineFixture;

// Puts an image and a canvas group on one node, so a test can tell a key per component from a key
// per node. The parent is offset and scaled by 2, which keeps local and world positions apart:
// local (1, 1, 3) is world (12, -3, 8). Tests build a tween, step frames by hand and read the node
// back; none of them starts a tween explicitly.
class ActionsTest : public EngineFixture {
 protected:
  ActionsTest() {
    parent = MakeNode("Parent");
    parent->SetLocalPosition({10.0f, -5.0f, 2.0f});
    parent->SetLocalScale({2.0f, 2.0f, 2.0f});
    node = MakeNode("Node", parent);
    node->SetLocalPosition({1.0f, 1.0f, 3.0f});
    image = node->AddComponent<engine::Image>();
    group = node->AddComponent<engine::CanvasGroup>();
  }

  engine::Node* parent = nullptr;
  engine::Node* node = nullptr;
  engine::Image* image = nullptr;
  engine::CanvasGroup* group = nullptr;
};

// --- keys ------------------------------------------------------------------------------------

struct BuildCase {
  const char* name;
  // Takes both components so that one signature fits every case; each lambda uses the one it
  // builds on.
  std::function<engine::Tween(engine::Image&, engine::CanvasGroup&)> build;
  bool onGroup;  // built on the canvas group rather than the image
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// BuildCase. Failures then show the name instead of raw bytes.
void PrintTo(const BuildCase& c, std::ostream* os) {
  *os << c.name;
}

class ActionsKeyTest : public ActionsTest, public ::testing::WithParamInterface<BuildCase> {};

// The tween must survive clearing the neighbour component and stop on clearing its own. The order
// matters: once the owner is cleared the tween is inactive, and the check on the other component
// would prove nothing.
TEST_P(ActionsKeyTest, ResultCarriesTheKeyOfItsComponentAndStopsWithIt) {
  const BuildCase& c = GetParam();
  // The cast gives both arms of the conditional a common type; Image and CanvasGroup references
  // would not convert to each other.
  engine::Component& owner = c.onGroup ? static_cast<engine::Component&>(*group) : *image;
  engine::Component& other = c.onGroup ? static_cast<engine::Component&>(*image) : *group;
  engine::Tween tween = c.build(*image, *group);

  EXPECT_EQ(tween.Key(), owner.Key());
  // Six frames. Each case lasts 1 s, so a tween that is inactive here did not simply run out.
  RunFor(0.1f);
  ASSERT_TRUE(tween.IsActive());
  ExtendNode::ClearActions(other, false);
  EXPECT_TRUE(tween.IsActive());
  ExtendNode::ClearActions(owner, false);
  EXPECT_FALSE(tween.IsActive());
}

// The last argument turns each case name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Builders, ActionsKeyTest,
    ::testing::Values(BuildCase{"SequenceWithAction",
                                [](engine::Image& i, engine::CanvasGroup&) {
                                  return Actions::sequence(i, Actions::scaleTo(i, 2.0f, 1.0f));
                                },
                                false},
                      BuildCase{"SequenceAppendedTo",
                                [](engine::Image& i, engine::CanvasGroup&) {
                                  // The key is read from what AppendInterval returns, so the tag
                                  // has to hold through chaining as well.
                                  return Actions::sequence(i).AppendInterval(1.0f);
                                },
                                false},
                      BuildCase{"MoveTo",
                                [](engine::Image& i, engine::CanvasGroup&) {
                                  return Actions::moveTo(i, 5.0f, 5.0f, 1.0f);
                                },
                                false},
                      BuildCase{"MoveToVector",
                                [](engine::Image& i, engine::CanvasGroup&) {
                                  return Actions::moveTo(i, engine::Vec2{5.0f, 5.0f}, 1.0f, false);
                                },
                                false},
                      BuildCase{"ScaleTo",
                                [](engine::Image& i, engine::CanvasGroup&) {
                                  return Actions::scaleTo(i, 2.0f, 3.0f, 1.0f);
                                },
                                false},
                      BuildCase{"FadeGraphic",
                                [](engine::Image& i, engine::CanvasGroup&) {
                                  return Actions::alpha(i, 0.0f, 1.0f);
                                },
                                false},
                      BuildCase{"FadeGroup",
                                [](engine::Image&, engine::CanvasGroup& g) {
                                  return Actions::alpha(g, 0.0f, 1.0f);
                                },
                                true},
                      BuildCase{"Delay",
                                [](engine::Image& i, engine::CanvasGroup&) {
                                  return Actions::delay(i, 1.0f, [] {});
                                },
                                false}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return info.param.name; });

// --- moves and scales ------------------------------------------------------------------------

struct MoveCase {
  const char* name;
  // True reads and moves the local position, false the world position.
  bool local;
  bool vectorForm;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

class ActionsMoveTest : public ActionsTest, public ::testing::WithParamInterface<MoveCase> {};

// Runs 30 frames for a move of 18, so the node must also stay at the target after the tween has
// ended.
TEST_P(ActionsMoveTest, ReachesTheTargetAndKeepsZ) {
  const MoveCase& c = GetParam();
  const engine::Vec3 localBefore = node->LocalPosition();
  const engine::Vec3 worldBefore = node->Position();
  if (c.vectorForm) {
    Actions::moveTo(*image, engine::Vec2{4.25f, 5.5f}, 0.3f, c.local);
  } else {
    Actions::moveTo(*image, 4.25f, 5.5f, 0.3f, c.local);
  }
  RunFor(0.5f);

  const engine::Vec3 moved = c.local ? node->LocalPosition() : node->Position();
  // The z to keep depends on the space: 3 locally, but 2 + 2 * 3 = 8 in the world.
  const float keptZ = c.local ? localBefore.z : worldBefore.z;
  // The tolerance absorbs rounding through the parent: world x 4.25 is stored as local (4.25 - 10)
  // / 2 = -2.875.
  EXPECT_NEAR(moved.x, 4.25f, 1e-4f);
  EXPECT_NEAR(moved.y, 5.5f, 1e-4f);
  EXPECT_NEAR(moved.z, keptZ, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Spaces, ActionsMoveTest,
    ::testing::Values(MoveCase{"Local", true, false}, MoveCase{"LocalVector", true, true},
                      MoveCase{"World", false, false}, MoveCase{"WorldVector", false, true}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(ActionsTest, ScaleToKeepsTheZScale) {
  node->SetLocalScale({0.6f, 0.6f, 0.6f});
  Actions::scaleTo(*image, 1.05f, 0.15f);
  // A single frame of a 0.15 s tween catches the scale in motion, so z is checked midway and not
  // just at the end.
  engine.Frame(testing::kFrameSeconds);
  EXPECT_GT(node->LocalScale().x, 0.6f);
  EXPECT_FLOAT_EQ(node->LocalScale().z, 0.6f);
  RunFor(0.3f);
  EXPECT_NEAR(node->LocalScale().x, 1.05f, 1e-5f);
  EXPECT_NEAR(node->LocalScale().y, 1.05f, 1e-5f);
  EXPECT_FLOAT_EQ(node->LocalScale().z, 0.6f);

  // Different x and y targets show that the two-value form does not mix up or merge the axes.
  Actions::scaleTo(*image, 1.5f, 0.5f, 0.15f);
  RunFor(0.3f);
  EXPECT_NEAR(node->LocalScale().x, 1.5f, 1e-5f);
  EXPECT_NEAR(node->LocalScale().y, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(node->LocalScale().z, 0.6f);
}

// --- fades and sequences ---------------------------------------------------------------------

TEST_F(ActionsTest, FadesChangeOnlyTheAlpha) {
  // Three different channel values, so a swapped or overwritten channel would show.
  image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  // Both fades run at once on the same node, one on the image's colour and one on the group's own
  // alpha.
  Actions::alpha(*image, 0.3f, 0.2f);
  Actions::alpha(*group, 0.0f, 0.2f);
  RunFor(0.4f);
  const engine::Color color = image->GetColor();
  EXPECT_FLOAT_EQ(color.r, 0.2f);
  EXPECT_FLOAT_EQ(color.g, 0.4f);
  EXPECT_FLOAT_EQ(color.b, 0.6f);
  EXPECT_NEAR(color.a, 0.3f, 1e-5f);
  EXPECT_NEAR(group->Alpha(), 0.0f, 1e-5f);
}

TEST_F(ActionsTest, SequenceWithActionPlaysItBeforeWhatIsAppendedLater) {
  // The move runs from x = 1 to 7 and never passes -1, so this value means the callback has not
  // run.
  float xWhenCalled = -1.0f;
  Actions::sequence(*image, Actions::moveTo(*image, 7.0f, 1.0f, 0.3f))
      .AppendInterval(0.1f)
      .AppendCallback([&] { xWhenCalled = node->LocalPosition().x; });
  // The callback is due at 0.3 + 0.1 = 0.4 s. The first check falls at 0.3 s, before it, and the
  // second at 0.5 s, after it.
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(xWhenCalled, -1.0f);
  RunFor(0.2f);
  EXPECT_NEAR(xWhenCalled, 7.0f, 1e-4f);
}

TEST_F(ActionsTest, BuildersRunOnGameTime) {
  // With game time stopped, 30 frames must not advance tweens that need only 0.1 s. Restoring the
  // scale lets the same two tweens finish, which shows they were waiting and not lost.
  engine.GetTime().SetTimeScale(0.0f);
  bool called = false;
  Actions::moveTo(*image, 9.0f, 9.0f, 0.1f);
  Actions::delay(*image, 0.1f, [&] { called = true; });
  RunFor(0.5f);
  EXPECT_EQ(node->LocalPosition(), (engine::Vec3{1.0f, 1.0f, 3.0f}));
  EXPECT_FALSE(called);
  engine.GetTime().SetTimeScale(1.0f);
  RunFor(0.3f);
  EXPECT_NEAR(node->LocalPosition().x, 9.0f, 1e-4f);
  EXPECT_TRUE(called);
}

}  // namespace
}  // namespace dribo
